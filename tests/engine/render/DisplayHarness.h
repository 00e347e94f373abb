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

/// xvfb-run with its own server number: the suite runs many of these at once, and xvfb-run's
/// own search for a free display races when started side by side.
inline std::string XvfbRun() {
    static unsigned calls = 0;
    unsigned n = 200 + (static_cast<unsigned>(getpid()) * 7u + 13u * calls++) % 30000u;
    return "xvfb-run -a -n " + std::to_string(n) + " -s '-screen 0 1280x720x24' ";
}

/// Runs `cmd` under a fresh Xvfb, trying again on another display if the server did not start.
inline int RunUnderXvfb(const std::string& cmd, const std::string& log) {
    int rc = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        rc = std::system((XvfbRun() + cmd + " >'" + log + "' 2>&1").c_str());
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str().find("Xvfb failed to start") == std::string::npos) break;
    }
    return rc;
}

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
    std::string cmd = "env CONTRAIL_GL_CHILD=1 '" + std::string(self) + "' --gtest_filter='" + filter + "'";
    int rc = RunUnderXvfb(cmd, log);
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
