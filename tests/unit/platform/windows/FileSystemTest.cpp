/*
 * Tests the Windows FileSystem functions inside a scratch folder whose name has Chinese characters
 * and a space. The functions covered are the file and folder checks, creating and removing
 * folders, copying without replacing, whole-file writes, deletion, and removal of abandoned
 * temporary writes. After each operation, Names lists the folder's entries to check that nothing
 * extra, such as a temporary file, was left behind. The last test checks that the known user
 * folders exist and are absolute paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"
#include "platform/windows/WindowsApi.h"
#include "tests/unit/platform/windows/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileSystem;

// The span points into text's own storage, so text must outlive every use of it.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Only the names the test made: no temporary file is left beside a finished one.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The UTF-8 bytes of the file name are copied into a plain std::string for comparison.
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // directory_iterator gives no fixed order, so the names are sorted before they are compared
    // with sorted lists.
    std::sort(names.begin(), names.end());
    return names;
}

class WindowsFileSystemTest : public testing::Test {
  protected:
    // Chinese and spaces, as a user's folders may have.
    WindowsFileSystemTest() { fs::create_directories(scratch.path() / u8"用户 目录"); }

    fs::path Dir() const { return scratch.path() / u8"用户 目录"; }
    std::string In(const std::u8string& name) const { return scratch.Path(u8"用户 目录/" + name); }

    test::ScratchFolder scratch{"fs"};
};

TEST_F(WindowsFileSystemTest, TellsFilesFromFolders) {
    test::WriteAll(Dir() / "file", "x");
    const struct {
        std::u8string name;
        bool file;
        bool folder;
    } cases[] = {{u8"file", true, false}, {u8"", false, true}, {u8"missing", false, false}};
    for (const auto& c : cases) {
        const std::string path = c.name.empty() ? scratch.Path(u8"用户 目录") : In(c.name);
        EXPECT_EQ(FileSystem::IsFile(path), c.file) << path;
        EXPECT_EQ(FileSystem::IsFolder(path), c.folder) << path;
    }
}

TEST_F(WindowsFileSystemTest, CreatesFoldersWithTheirParents) {
    EXPECT_TRUE(FileSystem::CreateFolder(In(u8"a/b/c")));
    EXPECT_TRUE(fs::is_directory(Dir() / "a/b/c"));
    // Creating a folder that already exists still succeeds.
    EXPECT_TRUE(FileSystem::CreateFolder(In(u8"a/b/c"))) << "an existing folder is fine";
    test::WriteAll(Dir() / "taken", "x");
    // A file of the same name, or a file anywhere on the path, makes the call fail.
    EXPECT_FALSE(FileSystem::CreateFolder(In(u8"taken")));
    EXPECT_FALSE(FileSystem::CreateFolder(In(u8"taken/below")));
}

TEST_F(WindowsFileSystemTest, CopyNeverReplacesAndLeavesNoTemporaryFile) {
    test::WriteAll(Dir() / "new.exe", "new program");
    ASSERT_TRUE(FileSystem::CopyNew(In(u8"new.exe"), In(u8"copy.exe")));
    EXPECT_EQ(test::ReadAll(Dir() / "copy.exe"), "new program");

    test::WriteAll(Dir() / "installed.exe", "old program");
    EXPECT_FALSE(FileSystem::CopyNew(In(u8"new.exe"), In(u8"installed.exe")));
    EXPECT_EQ(test::ReadAll(Dir() / "installed.exe"), "old program");

    EXPECT_FALSE(FileSystem::CopyNew(In(u8"missing.exe"), In(u8"other.exe")));
    // Both a missing source and a folder as the source make CopyNew fail.
    EXPECT_FALSE(FileSystem::CopyNew(scratch.Path(u8"用户 目录"), In(u8"folder-copy")));
    EXPECT_EQ(Names(Dir()), (std::vector<std::string>{"copy.exe", "installed.exe", "new.exe"}));
}

TEST_F(WindowsFileSystemTest, WriteReplacesTheWholeFile) {
    ASSERT_TRUE(FileSystem::WriteFile(In(u8"icon.png"), BytesOf("a long first text"), 0644));
    // The shorter second write leaves only "short", so the file is truncated rather than
    // overwritten in place.
    ASSERT_TRUE(FileSystem::WriteFile(In(u8"icon.png"), BytesOf("short"), 0644));
    EXPECT_EQ(test::ReadAll(Dir() / "icon.png"), "short");
    // A missing parent folder is not created, and the write fails without leaving anything behind.
    EXPECT_FALSE(FileSystem::WriteFile(In(u8"no such folder/icon.png"), BytesOf("x"), 0644));
    EXPECT_EQ(Names(Dir()), (std::vector<std::string>{"icon.png"}));
}

TEST_F(WindowsFileSystemTest, DeletesFilesButNeverFolders) {
    test::WriteAll(Dir() / "game.lnk", "x");
    fs::create_directories(Dir() / "group");
    FileSystem::DeleteFile(In(u8"game.lnk"));
    // Called on a folder, DeleteFile leaves it in place.
    FileSystem::DeleteFile(In(u8"group"));
    EXPECT_EQ(Names(Dir()), (std::vector<std::string>{"group"}));
}

TEST_F(WindowsFileSystemTest, RemovesOnlyEmptyFoldersUnlessAskedForTheTree) {
    fs::create_directories(Dir() / "empty");
    fs::create_directories(Dir() / "full/inner");
    test::WriteAll(Dir() / "full/inner/kept", "x");
    // Removing owner_write makes the file read-only, which RemoveTree must still remove.
    fs::permissions(Dir() / "full/inner/kept", fs::perms::owner_write, fs::perm_options::remove);
    FileSystem::RemoveEmptyFolder(In(u8"empty"));
    // "full" still holds a subfolder and a file, so it stays. Only "empty" is removed.
    FileSystem::RemoveEmptyFolder(In(u8"full"));
    EXPECT_EQ(Names(Dir()), (std::vector<std::string>{"full"}));
    FileSystem::RemoveTree(In(u8"full"));
    EXPECT_TRUE(Names(Dir()).empty()) << "read-only files go with their tree";
}

// Both the times a file carries, creation and last write, two minutes back.
void Age(const fs::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    // FILETIME counts 100-nanosecond ticks, so 2 × 60 × 10,000,000 = 1,200,000,000 ticks is 120
    // seconds.
    ticks.QuadPart -= 2ull * 60 * 10'000'000;
    const FILETIME old{ticks.LowPart, ticks.HighPart};
    // Sets the creation and last-write times. Passing null for the access time leaves it
    // unchanged.
    EXPECT_TRUE(SetFileTime(file, &old, nullptr, &old));
    CloseHandle(file);
}

// Only what a write to this very target left, by the name such a write gives it, goes; and not
// while a write may still be under way.
TEST_F(WindowsFileSystemTest, RemovesOnlyOldTemporariesOfTheTarget) {
    // Only a file named exactly as the target plus ".partial-", digits, "-", digits, and old
    // enough, is removed. A missing part, a non-digit, another target's name, or a recent time
    // each keeps the file.
    const struct {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {"game.lnk.partial-1234-1", true, true},
        {"game.lnk.partial-88-12", false, false},  // a write may be under way
        {"game.lnk.partial-1234", true, false},
        {"game.lnk.partial-12a4-1", true, false},
        {"game.lnk.partial-", true, false},
        {"game.lnk.backup", true, false},
        {"other.lnk.partial-1234-1", true, false},
        {"game.lnk", true, false},
    };
    for (const auto& c : cases) {
        test::WriteAll(Dir() / c.name, "half");
        if (c.old) {
            Age(Dir() / c.name);
        }
    }
    // This folder matches the name pattern and is old, but it is a folder, so it must be kept.
    fs::create_directories(Dir() / "game.lnk.partial-7-7");
    Age(Dir() / "game.lnk.partial-7-7");
    FileSystem::RemoveAbandonedWrites(In(u8"game.lnk"));
    for (const auto& c : cases) {
        EXPECT_EQ(!fs::exists(Dir() / c.name), c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(Dir() / "game.lnk.partial-7-7")) << "a write makes no folder";
}

TEST(WindowsKnownFoldersTest, FoldersAreTheUsersOwn) {
    const auto data = platform::KnownFolders::LocalAppData();
    const auto desktop = platform::KnownFolders::Desktop();
    const auto programs = platform::KnownFolders::Programs();
    ASSERT_TRUE(data && desktop && programs);
    for (const std::string* folder : {&*data, &*desktop, &*programs}) {
        // Each folder path is UTF-8 text, so it is passed through u8string to make fs::path decode
        // it as UTF-8.
        EXPECT_TRUE(fs::path(std::u8string(folder->begin(), folder->end())).is_absolute())
            << *folder;
    }
    EXPECT_TRUE(FileSystem::IsFolder(*data)) << *data;
    EXPECT_TRUE(data->ends_with("\\AppData\\Local")) << *data;
    EXPECT_TRUE(programs->ends_with("\\Start Menu\\Programs")) << *programs;
    EXPECT_TRUE(desktop->ends_with("\\Desktop")) << *desktop;
}

}  // namespace
