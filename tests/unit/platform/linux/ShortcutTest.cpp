/*
 * Tests that platform::Shortcut writes a desktop entry file that reads back exactly as built. Each
 * case saves through Save, then parses the file with test::DesktopEntryFile::Read and compares the
 * parsed Exec argv, Name, Icon and Type with what was passed in. The checks cover awkward paths,
 * titles holding bytes that are not valid text, and how Save behaves over an existing file or a
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/Shortcut.h"
#include "tests/unit/platform/linux/DesktopEntryFile.h"
#include "tests/unit/support/ConfigHome.h"
#include "tests/unit/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

class ShortcutTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so every test writes into its own folder; the
    // final count of two entries relies on this.
    test::TempFolder folder_{"shortcut"};
};

// Whatever a path holds, the argv a launcher builds from Exec is the path and the arguments,
// byte for byte.
TEST_F(ShortcutTest, ExecGivesBackTheTargetAndArgumentsExactly) {
    // The paths hold spaces, quotes, shell expansions, percent field codes, backslashes, non-ASCII
    // text, control characters and shell metacharacters, and one starts with a form feed. Each
    // must come back as a single argv element.
    const char* targets[] = {
        "/home/p/.local/share/QuelmGame/MicroGameClient",
        "/home/p/my games/QuelmGame/game client",
        "/home/p/\"quoted\"/it's/game",
        "/home/p/$HOME/$(touch x)/`id`/game",
        "/home/p/100%/%f %u %%/game",
        "/home/p/back\\slash\\\\two/game\\",
        "/home/p/游戏 目录/微端",
        "/home/p/tab\there/new\nline/cr\rx",
        "/home/p/;&|<>*?#()~=/game",
        "\f/opt/game",
        "/home/p/bell\a/escape\x1b/delete\x7f/form\ffeed/game",
    };
    for (const char* target : targets) {
        // Every iteration saves to the same name, so each Save after the first also replaces the
        // previous entry.
        const fs::path file = folder_ / "entry.desktop";
        ASSERT_TRUE(platform::Shortcut("game", target, {"/uninst"}, "icon").Save(file));
        const auto entry = test::DesktopEntryFile::Read(file);
        // A failed parse prints the target and the raw file, to show how the path was escaped.
        ASSERT_TRUE(entry) << target << "\n" << test::ReadText(file).value_or("");
        EXPECT_EQ(entry->argv, (std::vector<std::string>{target, "/uninst"}))
            << test::ReadText(file).value_or("");
    }
}

// \xef\xbf\xbd is the UTF-8 encoding of U+FFFD. The lone \xe9 byte and the control characters \f,
// \t and \x7f each become one U+FFFD, while a leading space and a backslash pass through
// unchanged.
TEST_F(ShortcutTest, TitleAndIconAreKeptAndBytesThatAreNotTextAreReplaced) {
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {
        {"卸载game", "卸载game"},
        {" leading space", " leading space"},
        {"back\\slash", "back\\slash"},
        {"g\xe9me", "g\xef\xbf\xbdme"},
        {"\fgame\ttab\x7f", "\xef\xbf\xbdgame\xef\xbf\xbdtab\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        const fs::path file = folder_ / "entry.desktop";
        // An empty argument list leaves the target as the only argv element.
        ASSERT_TRUE(platform::Shortcut(c.title, "/opt/game", {}, "QuelmMicroClient").Save(file));
        const auto entry = test::DesktopEntryFile::Read(file);
        ASSERT_TRUE(entry) << c.title;
        EXPECT_EQ(entry->type, "Application");
        EXPECT_EQ(entry->name, c.shown);
        EXPECT_EQ(entry->icon, "QuelmMicroClient");
        EXPECT_EQ(entry->argv, std::vector<std::string>{"/opt/game"});
    }
}

TEST_F(ShortcutTest, SavedWholeAndExecutableOverAnOldFileButNeverOverAFolder) {
    const fs::path file = folder_ / "game.desktop";
    // Save must replace this shorter content completely, with no trace of "old" left behind.
    test::WriteText(file, "old");
    ASSERT_TRUE(platform::Shortcut("game", "/opt/game", {}, "icon").Save(file));
    EXPECT_EQ(test::ReadText(file), platform::Shortcut("game", "/opt/game", {}, "icon").Text());
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // S_IXUSR is the owner-execute bit, which Save must set on the saved file.
    EXPECT_NE(status.st_mode & S_IXUSR, 0u);

    const fs::path taken = folder_ / "taken.desktop";
    fs::create_directory(taken);
    // Saving over a directory must fail and leave the directory as it was.
    EXPECT_FALSE(platform::Shortcut("game", "/opt/game", {}, "icon").Save(taken));
    EXPECT_TRUE(fs::is_directory(taken));
    // The two entries are game.desktop and taken.desktop, so a temporary file left by the failed
    // save would raise the count to three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

}  // namespace
