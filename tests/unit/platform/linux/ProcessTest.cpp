#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Process.h"
#include "tests/unit/support/ConfigHome.h"
#include "tests/unit/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

using test::Vanishes;

TEST(ProcessTest, ExecutableFileIsThisProgram) {
    const std::string file = platform::Process::ExecutableFile();
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(fs::equivalent(file, "/proc/self/exe"));
}

// The path is handed to rm as it is: nothing in it is read by the shell, and only that file
// goes.
TEST(ProcessTest, FileRemovalDeletesExactlyThatFile) {
    const test::TempFolder folder("removal");
    const char* names[] = {
        "game",
        "-rf",
        "my game \"1\"; touch injected; $(touch injected2) `touch injected3`",
        "g\xe9me \\ '%s'",
    };
    for (const char* name : names) {
        test::WriteText(folder / name, "program");
        test::WriteText(folder / "neighbour", "stays");
        ASSERT_TRUE(platform::Process::StartFileRemoval((folder / name).string())) << name;
        EXPECT_TRUE(Vanishes(folder / name)) << name;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << name;
    }
    // The removal runs in "/", where an injected command would have left its files.
    for (const char* injected : {"/injected", "/injected2", "/injected3"}) {
        EXPECT_FALSE(fs::exists(injected)) << injected;
    }
    EXPECT_FALSE(platform::Process::StartFileRemoval(""));
}

}  // namespace
