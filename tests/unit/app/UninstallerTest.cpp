#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Installer.h"
#include "app/SettingsStore.h"
#include "app/Uninstaller.h"
#include "tests/unit/app/InstallHome.h"

namespace {
namespace fs = std::filesystem;

class UninstallerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Installer(home.Download("Downloads", "game", "program"), store)
                        .RunInstall(store.IsInstalled()));
        store.WriteHotkey(0x0642);
    }

    std::string installed() const { return (home.install_folder() / "game").string(); }

    test::InstallHome home;
    SettingsStore store{"QuelmMicroClient"};
};

TEST_F(UninstallerTest, EverythingMadeIsRemovedAndTheExecutableDeletesItself) {
    Uninstaller uninstaller(installed(), store);
    uninstaller.RunUninstall();
    EXPECT_FALSE(fs::exists(home.settings()));
    EXPECT_FALSE(store.IsInstalled());
    EXPECT_EQ(store.ReadHotkey(), 0u);
    EXPECT_FALSE(fs::exists(home.desktop() / "game.desktop"));
    EXPECT_FALSE(fs::exists(home.programs() / "game"));
    EXPECT_FALSE(fs::exists(home.icon()));
    EXPECT_TRUE(fs::exists(installed())) << "the executable goes on its own, after";
    EXPECT_TRUE(fs::exists(home.programs())) << "only the group goes, not the menu folder";

    EXPECT_TRUE(uninstaller.StartSelfDelete());
    EXPECT_FALSE(fs::exists(installed())) << "a running program's file goes at once here";
    EXPECT_FALSE(fs::exists(home.install_folder())) << "the install folder, empty, goes with it";
    EXPECT_TRUE(fs::exists(home.root() / "Downloads/game")) << "the download is not ours";
}

// What the program's pages kept (the login among it) is under the user's data and cache
// folders, as the web engine writes it.
class UninstallerWebDataTest : public UninstallerTest {
  protected:
    void SetUp() override {
        UninstallerTest::SetUp();
        for (const fs::path& web : {data_web(), cache_web()}) {
            fs::create_directories(web / "localstorage");
            test::WriteText(web / "cookies.sqlite", "quelm_login=player");
            test::WriteText(web / "localstorage/http_game_0.localstorage", "saved");
            fs::create_directories(web / "empty/deeper");
        }
    }

    fs::path data_program() const { return home.data() / "QuelmMicroClient"; }
    fs::path cache_program() const { return home.cache() / "QuelmMicroClient"; }
    fs::path data_web() const { return data_program() / "web"; }
    fs::path cache_web() const { return cache_program() / "web"; }
};

TEST_F(UninstallerWebDataTest, TheWebDataGoesWithTheProgramsFoldersThatHeldIt) {
    Uninstaller(installed(), store).RunUninstall();
    for (const fs::path& gone : {data_web(), cache_web(), data_program(), cache_program()}) {
        EXPECT_FALSE(fs::exists(gone)) << gone;
    }
    EXPECT_TRUE(fs::is_directory(home.data())) << "the user's data folder is not ours";
    EXPECT_TRUE(fs::is_directory(home.cache())) << "the user's cache folder is not ours";
}

// Only the web folders are the program's whole: anything else beside them stays, and so does
// the folder holding it; a link in a web folder's place goes, never what it points at.
TEST_F(UninstallerWebDataTest, WhatIsNotTheWebDataStays) {
    test::WriteText(data_program() / "notes.txt", "the player's");
    const fs::path elsewhere = home.root() / "elsewhere";
    fs::create_directories(elsewhere);
    test::WriteText(elsewhere / "kept.txt", "kept");
    fs::remove_all(cache_web());
    fs::create_directory_symlink(elsewhere, cache_web());

    Uninstaller(installed(), store).RunUninstall();
    EXPECT_FALSE(fs::exists(data_web()));
    EXPECT_EQ(test::ReadText(data_program() / "notes.txt"), "the player's");
    EXPECT_FALSE(fs::exists(fs::symlink_status(cache_web()))) << "the link";
    EXPECT_FALSE(fs::exists(cache_program()));
    EXPECT_EQ(test::ReadText(elsewhere / "kept.txt"), "kept");
}

// The icon theme's folders the icon made go when it leaves them empty; the themes' folder is
// shared by every program and stays, as the menu folder does.
TEST_F(UninstallerTest, TheIconsThemeFoldersGoWhenEmpty) {
    const fs::path icons = home.data() / "icons";
    Uninstaller(installed(), store).RunUninstall();
    EXPECT_FALSE(fs::exists(icons / "hicolor"));
    EXPECT_TRUE(fs::is_directory(icons));
}

TEST_F(UninstallerTest, IconThemeFoldersHoldingAnotherIconStay) {
    const struct {
        const char* other;    // another program's file in the theme
        const char* kept;     // the deepest folder that must stay
        const char* removed;  // the theme folder that must go, or null
    } cases[] = {
        {"hicolor/128x128/apps/other.png", "hicolor/128x128/apps", nullptr},
        {"hicolor/48x48/apps/other.png", "hicolor", "hicolor/128x128"},
        {"hicolor/index.theme", "hicolor", "hicolor/128x128"},
    };
    const fs::path icons = home.data() / "icons";
    for (const auto& c : cases) {
        ASSERT_TRUE(
            Installer(home.Download("Downloads", "game", "program"), store).RunInstall(false));
        fs::create_directories((icons / c.other).parent_path());
        test::WriteText(icons / c.other, "not ours");
        Uninstaller(installed(), store).RunUninstall();
        EXPECT_FALSE(fs::exists(home.icon())) << c.other;
        EXPECT_EQ(test::ReadText(icons / c.other), "not ours") << c.other;
        EXPECT_TRUE(fs::is_directory(icons / c.kept)) << c.other;
        if (c.removed != nullptr) {
            EXPECT_FALSE(fs::exists(icons / c.removed)) << c.other;
        }
        fs::remove_all(icons);
    }
}

// The install folder goes only when nothing is left in it: uninstalling from another copy
// leaves the installed one, and a file that is not ours keeps the folder.
TEST_F(UninstallerTest, TheInstallFolderStaysWhileItHoldsAnything) {
    const std::string download = (home.root() / "Downloads/game").string();
    Uninstaller from_download(download, store);
    from_download.RunUninstall();
    EXPECT_TRUE(from_download.StartSelfDelete());
    EXPECT_FALSE(fs::exists(download)) << "the running copy is the one removed";
    EXPECT_TRUE(fs::exists(installed()));

    test::WriteText(home.install_folder() / "save.dat", "the player's");
    Uninstaller from_install(installed(), store);
    EXPECT_TRUE(from_install.StartSelfDelete());
    EXPECT_FALSE(fs::exists(installed()));
    EXPECT_EQ(test::ReadText(home.install_folder() / "save.dat"), "the player's");
}

// What the uninstallation reports: each thing that was there and went, nothing that was not.
TEST_F(UninstallerWebDataTest, WhatWentIsNotedInOrder) {
    Uninstaller uninstaller(installed(), store);
    uninstaller.RunUninstall();
    uninstaller.StartSelfDelete();
    const auto s = [](const fs::path& path) { return path.string(); };
    const std::vector<std::string> expected = {
        s(data_web()),
        s(data_program()),
        s(cache_web()),
        s(cache_program()),
        s(home.desktop() / "game.desktop"),
        s(home.programs() / "game/game.desktop"),
        s(home.programs() / "game/卸载game.desktop"),
        s(home.programs() / "game"),
        s(home.icon()),
        s(home.data() / "icons/hicolor/128x128/apps"),
        s(home.data() / "icons/hicolor/128x128"),
        s(home.data() / "icons/hicolor"),
        installed(),
        s(home.install_folder()),
    };
    EXPECT_EQ(uninstaller.Removed(), expected);

    Uninstaller again(installed(), store);
    again.RunUninstall();
    again.StartSelfDelete();
    EXPECT_TRUE(again.Removed().empty());
}

TEST_F(UninstallerTest, ASecondUninstallFindsNothingAndStillStartsTheRemoval) {
    Uninstaller(installed(), store).RunUninstall();
    const auto before = home.Snapshot();
    Uninstaller again(installed(), store);
    again.RunUninstall();
    EXPECT_EQ(home.Snapshot(), before);
    EXPECT_TRUE(again.StartSelfDelete());
    EXPECT_FALSE(fs::exists(installed()));
}

TEST_F(UninstallerTest, AGroupHoldingAnotherFileKeepsIt) {
    test::WriteText(home.programs() / "game/notes.txt", "mine");
    Uninstaller(installed(), store).RunUninstall();
    EXPECT_EQ(test::ReadText(home.programs() / "game/notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(home.programs() / "game/game.desktop"));
    EXPECT_FALSE(fs::exists(home.programs() / "game/卸载game.desktop"));
}

// Only files are deleted: a folder where a shortcut would be is not the shortcut.
TEST_F(UninstallerTest, FoldersInTheShortcutsPlacesAreLeftAlone) {
    fs::remove(home.desktop() / "game.desktop");
    fs::create_directories(home.desktop() / "game.desktop/inside");
    Uninstaller(installed(), store).RunUninstall();
    EXPECT_TRUE(fs::exists(home.desktop() / "game.desktop/inside"));
}

}  // namespace
