#include <gtest/gtest.h>

#include <filesystem>

#include "app/Installer.h"
#include "app/SettingsStore.h"
#include "app/Uninstaller.h"
#include "tests/unit/app/InstallHome.h"

namespace {
namespace fs = std::filesystem;

using test::Vanishes;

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
    EXPECT_TRUE(Vanishes(installed()));
    EXPECT_TRUE(fs::is_directory(home.install_folder())) << "the install folder stays";
    EXPECT_TRUE(fs::exists(home.root() / "Downloads/game")) << "the download is not ours";
}

TEST_F(UninstallerTest, ASecondUninstallFindsNothingAndStillStartsTheRemoval) {
    Uninstaller(installed(), store).RunUninstall();
    const auto before = home.Snapshot();
    Uninstaller again(installed(), store);
    again.RunUninstall();
    EXPECT_EQ(home.Snapshot(), before);
    EXPECT_TRUE(again.StartSelfDelete());
    EXPECT_TRUE(Vanishes(installed()));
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
