/*
 * Checks Process on Linux. ExecutableFile must name the same file as /proc/self/exe.
 * StartFileRemoval must delete just the given file, take odd names literally, refuse an empty path
 * and folders, and accept a path already gone. It must also remove a program's file even while
 * that program runs.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Process.h"
#include "tests/unit/support/ConfigHome.h"
#include "tests/unit/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

TEST(ProcessTest, ExecutableFileIsThisProgram) {
    const std::string file = platform::Process::ExecutableFile();
    ASSERT_FALSE(file.empty());
    // equivalent compares the files themselves, so a different spelling of the same path still
    // passes.
    EXPECT_TRUE(fs::equivalent(file, "/proc/self/exe"));
}

// The path is used as it is: nothing in it is read as an option or a command, and only that
// file goes, at once.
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
        // Rewritten on each pass; after a removal, the folder must hold just this one neighbour.
        test::WriteText(folder / "neighbour", "stays");
        ASSERT_TRUE(platform::Process::StartFileRemoval((folder / name).string())) << name;
        EXPECT_FALSE(fs::exists(folder / name)) << name;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << name;
    }
    for (const char* injected : {"/injected", "/injected2", "/injected3"}) {
        EXPECT_FALSE(fs::exists(injected)) << injected;
    }
    EXPECT_FALSE(platform::Process::StartFileRemoval(""));
    EXPECT_TRUE(platform::Process::StartFileRemoval((folder / "gone already").string()))
        << "nothing left to remove is removed";
    fs::create_directory(folder / "a folder");
    EXPECT_FALSE(platform::Process::StartFileRemoval((folder / "a folder").string()));
    EXPECT_TRUE(fs::is_directory(folder / "a folder")) << "never a folder";
}

// A running program's file goes while it runs, as an uninstalling program's own does.
TEST(ProcessTest, ARunningProgramsFileGoesAtOnce) {
    const test::TempFolder folder("running");
    const fs::path copy = folder / "sleeper";
    // A private copy of sleep, so deleting it touches no system file.
    fs::copy_file("/bin/sleep", copy);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(copy.c_str(), "sleeper", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once it runs its own file, /proc names it.
    bool running = false;
    // Polls up to 200 times, 25 ms apart, about five seconds in all, until /proc/<pid>/exe
    // resolves to the copy, which shows the exec has happened.
    for (int i = 0; i < 200 && !running; ++i) {
        std::error_code error;
        running = fs::read_symlink("/proc/" + std::to_string(child) + "/exe", error) == copy;
        if (!running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    EXPECT_TRUE(running) << "the copy did not start";
    EXPECT_TRUE(platform::Process::StartFileRemoval(copy.string()));
    EXPECT_FALSE(fs::exists(copy));
    // WNOHANG returns 0 while the child is still alive, so removing its file did not stop it; the
    // child is then killed and reaped.
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the program still runs";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace
