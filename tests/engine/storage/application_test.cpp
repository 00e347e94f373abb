/*
 * Checks how Application picks its data and content folders from an explicit option, environment
 * variables and built-in fallbacks. The option and the environment are process-wide, so each test
 * changes them through guards that put the old state back. The data folder tests point every
 * candidate into a fresh temporary folder, then look at both the returned path and which folders
 * appeared on disk.
 */
#include "engine/storage/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"

using engine::Application;
namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    // The old value is copied at once, because a later setenv may invalidate the pointer getenv
    // returned. The optional stays empty for an unset variable, so the destructor can tell unset
    // from set but empty.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void set(const std::string& v) { setenv(name_, v.c_str(), 1); }
    void clear() { unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Members are destroyed in reverse order: HOME and XDG_DATA_HOME get their old values back before
// the folder they pointed into is deleted. TearDown runs before either.
class DataPath : public ::testing::Test {
protected:
    void TearDown() override { Application::SetPersistentDataPath(""); }
    storage_test::TempDir dir;
    EnvGuard xdg{"XDG_DATA_HOME"}, home{"HOME"};
};

TEST_F(DataPath, TheDataDirOptionWinsAndIsCreatedWithItsParents) {
    xdg.set(dir.file("xdg"));
    // The trailing slash is there on purpose: the expected path comes back without it.
    Application::SetPersistentDataPath(dir.file("chosen/deep/folder/"));
    EXPECT_EQ(Application::persistentDataPath(), dir.file("chosen/deep/folder"));
    EXPECT_TRUE(fs::is_directory(dir.file("chosen/deep/folder")));
    EXPECT_FALSE(fs::exists(dir.file("xdg")));
}

TEST_F(DataPath, XdgDataHomeComesNext) {
    xdg.set(dir.file("xdg/share"));
    home.set(dir.file("home"));
    EXPECT_EQ(Application::persistentDataPath(), dir.file("xdg/share/contrail"));
    EXPECT_TRUE(fs::is_directory(dir.file("xdg/share/contrail")));
    EXPECT_FALSE(fs::exists(dir.file("home")));
}

TEST_F(DataPath, HomeIsTheFallbackWhenXdgIsUnsetEmptyOrRelative) {
    home.set(dir.file("home"));
    // The cast gives all three entries one type; a bare nullptr would not let the list's type be
    // deduced.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/share"}) {
        if (value)
            xdg.set(value);
        else
            xdg.clear();
        EXPECT_EQ(Application::persistentDataPath(), dir.file("home/.local/share/contrail"))
            << (value ? value : "(unset)");
    }
    EXPECT_TRUE(fs::is_directory(dir.file("home/.local/share/contrail")));
    // A relative value, if it were used, would create this folder under the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DataPath, ClearingTheOptionGoesBackToTheDefault) {
    xdg.set(dir.file("xdg"));
    Application::SetPersistentDataPath(dir.file("chosen"));
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), dir.file("xdg/contrail"));
}

TEST(ContentPath, TheEnvironmentWinsOverEverything) {
    EnvGuard content("CONTRAIL_CONTENT_DIR");
    content.set("/some/where/data/");
    EXPECT_EQ(Application::contentPath(), "/some/where/data");
}

TEST(ContentPath, WithoutTheEnvironmentItFindsARealFolder) {
    EnvGuard content("CONTRAIL_CONTENT_DIR");
    content.clear();
    const fs::path exe = Application::executableDir();
    ASSERT_FALSE(exe.empty());
    // Which folder answers depends on where the build tree lies, so the first check only asks for
    // an existing directory.
    const std::string found = Application::contentPath();
    EXPECT_TRUE(fs::is_directory(found)) << found;
    // Test binaries live in <build>/tests, which has no data folder beside or above it unless
    // the build tree was placed inside one; then the built-in source location answers.
    if (!fs::is_directory(exe / "data") && !fs::is_directory(exe / ".." / "data")) {
        EXPECT_TRUE(fs::equivalent(found, fs::path(CONTRAIL_SOURCE_DIR) / "data")) << found;
    }
}

}  // namespace
