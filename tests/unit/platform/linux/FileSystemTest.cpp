#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include "tests/unit/support/ConfigHome.h"
#include "tests/unit/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using platform::FileSystem;

class FileSystemTest : public ::testing::Test {
  protected:
    std::string At(const std::string& name) const { return (folder_ / name).string(); }
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()));
    }

    test::TempFolder folder_{"files"};
};

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// Names need not be text: "g\xe9me" is Latin-1, and read as UTF-8 it would be another name.
TEST_F(FileSystemTest, CopyKeepsContentAndModeUnderAnyName) {
    for (const std::string name : {"game", "g\xe9me", "my game \"1\""}) {
        const std::string from = At("src-" + name);
        test::WriteText(from, "program " + name);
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
    EXPECT_TRUE(FileSystem::IsFile(At("file")));
    EXPECT_TRUE(FileSystem::IsFile(At("link")));
    EXPECT_FALSE(FileSystem::IsFile(At("group")));
    EXPECT_FALSE(FileSystem::IsFile(At("missing")));
    EXPECT_TRUE(FileSystem::IsFolder(At("group")));
    EXPECT_FALSE(FileSystem::IsFolder(At("file")));

    FileSystem::DeleteFile(At("group/inner"));
    FileSystem::RemoveEmptyFolder(At("group"));
    EXPECT_TRUE(fs::exists(At("group/inner"))) << "neither deletes a folder with something in it";
    FileSystem::RemoveEmptyFolder(At("group/inner"));
    FileSystem::RemoveEmptyFolder(At("group"));
    EXPECT_FALSE(fs::exists(At("group")));
    FileSystem::DeleteFile(At("link"));
    EXPECT_TRUE(fs::exists(At("file"))) << "a link goes, not what it points at";
}

}  // namespace
