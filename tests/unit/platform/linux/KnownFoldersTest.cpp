/*
 * Checks where KnownFolders places the user's data, program entries, icons and desktop, by
 * pointing HOME, XDG_DATA_HOME and XDG_CONFIG_HOME at folders under a temporary root. The
 * data-folder rules are tested through LocalAppData, Programs and IconTheme::IconFile together,
 * each checked against the same expected data folder. The desktop is read from user-dirs.dirs in
 * the config home, with a table of settings texts and the folder each must yield.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/IconTheme.h"
#include "platform/KnownFolders.h"
#include "tests/unit/support/ConfigHome.h"
#include "tests/unit/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using platform::KnownFolders;

class KnownFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(config()); }

    std::string home() const { return (root_ / "home").string(); }
    fs::path config() const { return root_ / "config"; }

    test::TempFolder root_{"folders"};
    // All three variables start each test unset (nullptr), so nothing from the environment the
    // tests run in leaks into the answers.
    test::ScopedEnv home_{"HOME", nullptr};
    test::ScopedEnv data_{"XDG_DATA_HOME", nullptr};
    test::ScopedEnv config_{"XDG_CONFIG_HOME", nullptr};
};

TEST_F(KnownFoldersTest, DataFolderIsXdgDataHomeWhenAbsoluteElseUnderHome) {
    setenv("HOME", home().c_str(), 1);
    // Only an absolute XDG_DATA_HOME is used; empty, relative or unset all fall back to
    // HOME/.local/share, e.g. /srv/data gives /srv/data/applications for Programs.
    const struct {
        const char* data_home;
        std::string data;
    } cases[] = {
        {"/srv/data", "/srv/data"},
        {nullptr, home() + "/.local/share"},
        {"", home() + "/.local/share"},
        {"relative/data", home() + "/.local/share"},
    };
    for (const auto& c : cases) {
        test::ScopedEnv data("XDG_DATA_HOME", c.data_home);
        EXPECT_EQ(KnownFolders::LocalAppData(), c.data) << (c.data_home ? c.data_home : "unset");
        EXPECT_EQ(KnownFolders::Programs(), c.data + "/applications");
        EXPECT_EQ(platform::IconTheme::IconFile("Q", 128),
                  c.data + "/icons/hicolor/128x128/apps/Q.png");
    }
}

// As xdg-user-dir DESKTOP answers: the file's last valid XDG_DESKTOP_DIR, else ~/Desktop.
TEST_F(KnownFoldersTest, DesktopFollowsTheUsersFolderSettings) {
    setenv("HOME", home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config().c_str(), 1);
    // The table covers $HOME expansion, a trailing slash dropped, backslash escapes for a quote
    // and a dollar, the later of two lines winning, and lines ignored for being commented out,
    // relative, unquoted, or for a longer variable name.
    const struct {
        const char* settings;  // nullptr: no file
        std::string desktop;
    } cases[] = {
        {nullptr, home() + "/Desktop"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", home() + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home() + "/Schreibtisch"},
        {"# comment\n  XDG_DESKTOP_DIR = \"$HOME/桌面\"  \n", home() + "/桌面"},
        {"XDG_DESKTOP_DIR=\"/srv/desk/\"\n", "/srv/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", home()},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", home()},
        {"XDG_DESKTOP_DIR=\"$HOME/a \\\"b\\\" \\$c\"\n", home() + "/a \"b\" $c"},
        {"XDG_DESKTOP_DIR=\"$HOME/one\"\nXDG_DESKTOP_DIR=\"$HOME/two\"\n", home() + "/two"},
        {"#XDG_DESKTOP_DIR=\"$HOME/off\"\n", home() + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"relative\"\n", home() + "/Desktop"},
        {"XDG_DESKTOP_DIR=$HOME/unquoted\n", home() + "/Desktop"},
        {"XDG_DESKTOP_DIRECTORY=\"$HOME/x\"\n", home() + "/Desktop"},
    };
    for (const auto& c : cases) {
        // Removed on each pass so that one case's file never answers for the next.
        fs::remove(config() / "user-dirs.dirs");
        if (c.settings != nullptr) {
            test::WriteText(config() / "user-dirs.dirs", c.settings);
        }
        EXPECT_EQ(KnownFolders::Desktop(), c.desktop) << (c.settings ? c.settings : "no file");
    }
}

// The fixture leaves XDG_CONFIG_HOME unset, so the settings must come from HOME/.config.
TEST_F(KnownFoldersTest, SettingsUnderHomeAreReadWhenXdgConfigHomeIsNotSet) {
    setenv("HOME", home().c_str(), 1);
    fs::create_directories(fs::path(home()) / ".config");
    test::WriteText(fs::path(home()) / ".config/user-dirs.dirs",
                    "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n");
    EXPECT_EQ(KnownFolders::Desktop(), home() + "/Desk");
}

}  // namespace
