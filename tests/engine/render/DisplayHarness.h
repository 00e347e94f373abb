#pragma once
// GL tests need a display. Without one, the test binary runs itself again under xvfb-run for
// just that test, so the suite works the same on a desktop and in CI.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace rendertest {

enum class Where { Here, DoneInChild, Skip };

inline bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

/// Here: a display exists, run the test body now. DoneInChild: the body already ran under
/// Xvfb and its result has been reported. Skip: the child skipped it.
inline Where RunWithDisplay() {
    const char* display = std::getenv("DISPLAY");
    if ((display && *display) || std::getenv("CONTRAIL_GL_CHILD")) return Where::Here;
    if (!HaveXvfb()) {
        ADD_FAILURE() << "no display and no xvfb-run: install xvfb (tools/setup.sh)";
        return Where::DoneInChild;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        ADD_FAILURE() << "cannot find the test binary to run it under Xvfb";
        return Where::DoneInChild;
    }
    std::string log = ::testing::TempDir() + "gl_child_" + info->name() + ".log";
    std::string cmd = "CONTRAIL_GL_CHILD=1 xvfb-run -a -s '-screen 0 1280x720x24' '" +
                      std::string(self) + "' --gtest_filter='" + filter + "' >'" + log + "' 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string out = ss.str();
    if (out.find("[  SKIPPED ]") != std::string::npos && rc == 0) return Where::Skip;
    EXPECT_EQ(rc, 0) << "the test failed under Xvfb:\n" << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    return Where::DoneInChild;
}

}  // namespace rendertest
