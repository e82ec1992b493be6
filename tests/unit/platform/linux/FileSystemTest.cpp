/*
 * Exercises FileSystem's copying, type checks, removal and cleanup of abandoned writes, each test
 * inside a fresh temporary folder. CopyNew is expected to create only a new target, keep content
 * and permission bits, and leave no temporary file behind. RemoveAbandonedWrites is expected to
 * remove only old regular files named after one target plus a six-character suffix. The last test
 * forks a child whose file-size limit kills it mid-write, so the leftover temporary can be found,
 * shown to survive while fresh, and removed once aged.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/unit/support/ConfigHome.h"
#include "tests/unit/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using platform::FileSystem;

// Every path a test touches lives in folder_: At(name) joins a name onto it, and Entries() counts
// what the folder holds, which the tests use to show that no temporary file was left.
class FileSystemTest : public ::testing::Test {
  protected:
    std::string At(const std::string& name) const { return (folder_ / name).string(); }
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()));
    }

    test::TempFolder folder_{"files"};
};

// Returns only the permission bits, masking off the file-type bits of st_mode; if stat fails, the
// zeroed struct gives 0, which fails any mode comparison.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// Names need not be text: "g\xe9me" is Latin-1, and read as UTF-8 it would be another name.
TEST_F(FileSystemTest, CopyKeepsContentAndModeUnderAnyName) {
    // Each pass adds a source and a copy, so three names leave the six entries checked after the
    // loop.
    for (const std::string name : {"game", "g\xe9me", "my game \"1\""}) {
        const std::string from = At("src-" + name);
        test::WriteText(from, "program " + name);
        // A mode set on purpose, so the copy's mode can be compared against a known value.
        chmod(from.c_str(), 0750);
        const std::string to = At(name);
        ASSERT_TRUE(FileSystem::CopyNew(from, to)) << name;
        EXPECT_EQ(test::ReadText(to), "program " + name);
        EXPECT_EQ(ModeOf(to), 0750u);
    }
    EXPECT_EQ(Entries(), 6u) << "no temporary file is left behind";
}

TEST_F(FileSystemTest, CopyNeverReplacesWhatIsThere) {
    const std::string from = At("new");
    test::WriteText(from, "newer program");
    test::WriteText(At("installed"), "older program");
    fs::create_directory(At("folder"));
    // Each refusal must leave things as they were: an existing file or folder at the target, a
    // missing source, a missing parent folder, and a source copied onto itself; afterwards the
    // folder still holds just new, installed and folder.
    EXPECT_FALSE(FileSystem::CopyNew(from, At("installed")));
    EXPECT_EQ(test::ReadText(At("installed")), "older program");
    EXPECT_FALSE(FileSystem::CopyNew(from, At("folder")));
    EXPECT_TRUE(fs::is_directory(At("folder")));
    EXPECT_FALSE(FileSystem::CopyNew(At("missing"), At("copy")));
    EXPECT_FALSE(FileSystem::CopyNew(from, At("no-folder/copy")));
    EXPECT_FALSE(FileSystem::CopyNew(from, from)) << "never onto itself";
    EXPECT_EQ(test::ReadText(from), "newer program");
    EXPECT_EQ(Entries(), 3u) << "no temporary file is left behind";
}

TEST_F(FileSystemTest, FilesAndFoldersAreToldApartAndRemovedOnlyAsAsked) {
    test::WriteText(At("file"), "x");
    fs::create_directories(At("group/inner"));
    fs::create_symlink(At("file"), At("link"));
    // IsFile follows a symbolic link to the file it names, so link counts as a file.
    EXPECT_TRUE(FileSystem::IsFile(At("file")));
    EXPECT_TRUE(FileSystem::IsFile(At("link")));
    EXPECT_FALSE(FileSystem::IsFile(At("group")));
    EXPECT_FALSE(FileSystem::IsFile(At("missing")));
    EXPECT_TRUE(FileSystem::IsFolder(At("group")));
    EXPECT_FALSE(FileSystem::IsFolder(At("file")));

    // inner is an empty folder, yet DeleteFile leaves it, and RemoveEmptyFolder leaves group
    // because inner is still in it; only removing inner first lets group go.
    FileSystem::DeleteFile(At("group/inner"));
    FileSystem::RemoveEmptyFolder(At("group"));
    EXPECT_TRUE(fs::exists(At("group/inner"))) << "neither deletes a folder with something in it";
    FileSystem::RemoveEmptyFolder(At("group/inner"));
    FileSystem::RemoveEmptyFolder(At("group"));
    EXPECT_FALSE(fs::exists(At("group")));
    FileSystem::DeleteFile(At("link"));
    EXPECT_TRUE(fs::exists(At("file"))) << "a link goes, not what it points at";
}

// Sets the modification time two minutes back, which the tests take as old enough for
// RemoveAbandonedWrites; a file just written is too fresh.
void Age(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(2));
}

// Sorted so the listing compares equal whatever order the directory yields.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Only what a write to this very target left, by the name the write gave it, goes; and not
// while a write may still be under way.
TEST_F(FileSystemTest, OnlyOldTemporariesOfTheTargetAreRemoved) {
    // The table pins the naming rule: the target's exact file name, a dot, then exactly six
    // letters or digits, on a regular file that is old; every row kept differs from a removed one
    // in one of those points.
    enum class Kind { File, Folder, Link };
    const struct {
        const char* name;
        Kind kind;
        bool old;
        bool removed;
    } cases[] = {
        {"game.desktop.Ab3xZ9", Kind::File, true, true},
        {"game.desktop.000000", Kind::File, true, true},
        {"game.desktop.q1W2e3", Kind::File, false, false},  // a write may be under way
        {"game.desktop.Ab3xZ", Kind::File, true, false},    // five characters
        {"game.desktop.Ab3xZ9a", Kind::File, true, false},  // seven
        {"game.desktop.Ab-xZ9", Kind::File, true, false},
        {"game.desktop.damaged", Kind::File, true, false},
        {"game.desktop.backup", Kind::File, true, false},  // a name a person gives, not random
        {"game.desktop", Kind::File, true, false},         // the target itself
        {"other.desktop.Ab3xZ9", Kind::File, true, false},
        {"xgame.desktop.Ab3xZ9", Kind::File, true, false},
        {"game.Ab3xZ9", Kind::File, true, false},
        {"game.desktop.F0lder", Kind::Folder, true, false},  // never made by a write
        {"game.desktop.L1nk00", Kind::Link, true, false},
    };
    // elsewhere is what the link row points at; the final check shows that cleaning did not reach
    // through the link.
    test::WriteText(At("elsewhere"), "not ours");
    for (const auto& c : cases) {
        const fs::path path = At(c.name);
        switch (c.kind) {
            case Kind::File:
                test::WriteText(path, "half");
                break;
            case Kind::Folder:
                fs::create_directory(path);
                break;
            case Kind::Link:
                fs::create_symlink(At("elsewhere"), path);
                break;
        }
        // Links are not aged because last_write_time follows the link and would age elsewhere
        // instead.
        if (c.old && c.kind != Kind::Link) {
            Age(path);
        }
    }
    FileSystem::RemoveAbandonedWrites(At("game.desktop"));
    for (const auto& c : cases) {
        // symlink_status does not follow links, so the link row is judged by the link itself, not
        // by the file it points at.
        EXPECT_EQ(fs::symlink_status(At(c.name)).type() == fs::file_type::not_found, c.removed)
            << c.name;
    }
    EXPECT_EQ(test::ReadText(At("elsewhere")), "not ours");
}

// A writer killed half-way (here by the file size limit's signal, as SIGKILL would) leaves
// its temporary file under the name the cleaning looks for.
TEST_F(FileSystemTest, WhatAKilledWriteLeftIsRemovedOnceItIsOld) {
    // 64 KiB, far over the child's 1024-byte size limit, so the copy is cut off part-way.
    test::WriteText(At("program"), std::string(64 * 1024, 'p'));
    const struct {
        const char* what;
        std::function<void(const std::string& target)> write;
    } cases[] = {
        {"write",
         [](const std::string& target) {
             const std::vector<std::uint8_t> bytes(64 * 1024, 'w');
             FileSystem::WriteFile(target, bytes, 0644);
         }},
        {"copy", [this](const std::string& target) { FileSystem::CopyNew(At("program"), target); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = At(std::string("target-") + c.what);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // With SIGXFSZ at its default action, going past the limit terminates the child; were
            // it ignored, the write would instead fail with EFBIG and the child would live on.
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            c.write(target);
            // Reached only if nothing killed the writer; _exit skips the exit-time handlers
            // inherited from the test process, and the status check below then fails.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
            << "the writer was not killed half-way: status " << status;
        std::vector<fs::path> leftovers;
        // A leftover is any entry named target, a dot, then anything, e.g. target-write.Ab3xZ9 for
        // target-write.
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            if (entry.path().filename().string().starts_with(fs::path(target).filename().string() +
                                                             ".")) {
                leftovers.push_back(entry.path());
            }
        }
        ASSERT_EQ(leftovers.size(), 1u) << "the killed write left no temporary file";
        // Called twice: first on the fresh leftover, which must stay, then after Age, when it must
        // go; the target itself never appears because the write never finished.
        FileSystem::RemoveAbandonedWrites(target);
        EXPECT_TRUE(fs::exists(leftovers.front())) << "too fresh to be known abandoned";
        Age(leftovers.front());
        FileSystem::RemoveAbandonedWrites(target);
        EXPECT_FALSE(fs::exists(leftovers.front()));
        EXPECT_FALSE(fs::exists(target));
    }
    // After both cases, only the source program remains.
    EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"program"});
}

}  // namespace
