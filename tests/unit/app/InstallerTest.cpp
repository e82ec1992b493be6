#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <span>

#include "app/ExecutableNames.h"
#include "app/Installer.h"
#include "app/SettingsStore.h"
#include "platform/ResourceStore.h"
#include "tests/unit/app/InstallHome.h"
#include "tests/unit/platform/linux/DesktopEntryFile.h"

namespace {
namespace fs = std::filesystem;
using test::DesktopEntryFile;

TEST(ExecutableNamesTest, NamesForDotsAndLengths) {
    const std::string long_ascii(250, 'a');
    std::string long_cjk;
    for (int i = 0; i < 84; ++i) {
        long_cjk += "游";  // 252 bytes
    }
    const struct {
        std::string path;
        std::string base;
    } cases[] = {
        {"/dl/game", "game"},
        {"/dl/my.game", "my"},
        {"/dl/my.game.client.x86_64", "my"},
        {"/dl/.hidden.game", "hidden"},  // nothing before the first dot: it is skipped
        {"/dl/...", "..."},
        {"/dl/a\\b.c", "a\\b"},
        {"/dl/g\xe9me.bin", "g\xe9me"},
        {"/dl/" + long_ascii, std::string(241, 'a')},
        {"/dl/" + long_cjk, long_cjk.substr(0, 240)},  // not inside a character
    };
    for (const auto& c : cases) {
        const ExecutableNames names = ExecutableNames::Of(c.path);
        EXPECT_EQ(names.file_name, c.path.substr(4));
        EXPECT_EQ(names.base_name, c.base) << c.path;
        EXPECT_EQ(names.link_name, c.base + ".desktop");
        EXPECT_EQ(names.uninstall_link_name, "卸载" + c.base + ".desktop");
        EXPECT_LE(names.uninstall_link_name.size(), 255u) << "a file name the system takes";
    }
}

class InstallerTest : public ::testing::Test {
  protected:
    bool Install(const std::string& executable) {
        Installer installer(executable, store);
        return installer.RunInstall(store.IsInstalled());
    }

    // What a first start of `name` from a download folder leaves.
    void ExpectInstalled(const std::string& name, const std::string& base,
                         const std::string& content) {
        const fs::path installed = home.install_folder() / name;
        EXPECT_EQ(test::ReadText(installed), content);
        EXPECT_EQ(fs::status(installed).permissions() & fs::perms::owner_exec,
                  fs::perms::owner_exec);
        ExpectEntry(home.desktop() / (base + ".desktop"), base, {installed});
        ExpectEntry(home.programs() / base / (base + ".desktop"), base, {installed});
        ExpectEntry(home.programs() / base / ("卸载" + base + ".desktop"), "卸载" + base,
                    {installed, "/uninst"});
        const auto icon = platform::ResourceStore::Find(platform::ResourceType::Icon, 128);
        EXPECT_EQ(test::ReadText(home.icon()), std::string(icon.begin(), icon.end()));
        EXPECT_TRUE(store.IsInstalled());
    }

    void ExpectEntry(const fs::path& file, const std::string& name,
                     const std::vector<std::string>& argv) {
        const auto entry = DesktopEntryFile::Read(file);
        ASSERT_TRUE(entry) << file;
        EXPECT_EQ(entry->type, "Application");
        EXPECT_EQ(entry->name, name);
        EXPECT_EQ(entry->icon, "QuelmMicroClient");
        EXPECT_EQ(entry->argv, argv) << file;
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    }

    test::InstallHome home;
    SettingsStore store{"QuelmMicroClient"};
};

TEST_F(InstallerTest, FirstStartFromADownloadFolderInstallsEverything) {
    ASSERT_TRUE(Install(home.Download("Downloads", "game", "program v1")));
    ExpectInstalled("game", "game", "program v1");
    EXPECT_EQ(test::ReadText(home.root() / "Downloads/game"), "program v1");
}

TEST_F(InstallerTest, ASecondStartChangesNothingOnDisk) {
    const std::string download = home.Download("Downloads", "game", "program v1");
    ASSERT_TRUE(Install(download));
    const auto before = home.Snapshot();
    EXPECT_TRUE(Install(download));
    EXPECT_EQ(home.Snapshot(), before);
}

TEST_F(InstallerTest, DotsInTheNameGiveTheBaseName) {
    ASSERT_TRUE(Install(home.Download("Downloads", "my.game", "dotted")));
    ExpectInstalled("my.game", "my", "dotted");
}

// The data folder's name carries every character the desktop-entry rules treat specially.
TEST(InstallerPathsTest, AnyCharacterInThePathsIsWrittenSoItAddressesTheFile) {
    test::InstallHome home("da ta \"q\" it's $HOME %f 100% back\\slash `x` 游戏");
    SettingsStore store("QuelmMicroClient");
    const std::string download = home.Download("Down loads", "my game.bin", "spaced");
    ASSERT_TRUE(Installer(download, store).RunInstall(false));
    const fs::path installed = home.install_folder() / "my game.bin";
    EXPECT_EQ(test::ReadText(installed), "spaced");
    const auto entry = DesktopEntryFile::Read(home.programs() / "my game" / "卸载my game.desktop");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->argv, (std::vector<std::string>{installed, "/uninst"}));
}

// A name that is not UTF-8 is copied and named as the bytes it is; read as text it would
// name another file.
TEST_F(InstallerTest, AnExecutableNameThatIsNotTextIsInstalledAsItsBytes) {
    ASSERT_TRUE(Install(home.Download("Downloads", "g\xe9me", "latin-1")));
    const fs::path installed = home.install_folder() / "g\xe9me";
    EXPECT_EQ(test::ReadText(installed), "latin-1");
    const auto text = test::ReadText(home.programs() / "g\xe9me" / "卸载g\xe9me.desktop");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Exec=" + installed.string() + " /uninst\n"), std::string::npos) << *text;
    EXPECT_TRUE(fs::exists(home.desktop() / "g\xe9me.desktop"));
}

TEST_F(InstallerTest, StartingTheInstalledCopyCopiesNothing) {
    ASSERT_TRUE(Install(home.Download("Downloads", "game", "program v1")));
    const auto before = home.Snapshot();
    EXPECT_TRUE(Install((home.install_folder() / "game").string()));
    EXPECT_EQ(home.Snapshot(), before);

    // Even with the installed file gone, nothing is copied onto itself.
    fs::remove(home.install_folder() / "game");
    EXPECT_TRUE(Install((home.install_folder() / "game").string()));
    EXPECT_FALSE(fs::exists(home.install_folder() / "game"));
    EXPECT_EQ(std::distance(fs::directory_iterator(home.install_folder()), {}), 0);
}

TEST_F(InstallerTest, ANewerCopyDoesNotReplaceTheInstalledOne) {
    ASSERT_TRUE(Install(home.Download("Downloads", "game", "program v1")));
    EXPECT_TRUE(Install(home.Download("Newer", "game", "program v2")));
    EXPECT_EQ(test::ReadText(home.install_folder() / "game"), "program v1");
}

// What a later start does after something was lost, case by case.
TEST(InstallerRepairTest, WhatIsMissingIsMadeAgain) {
    const struct {
        const char* what;
        std::function<void(const test::InstallHome&)> lose;
        std::function<fs::path(const test::InstallHome&)> stays_missing;
    } cases[] = {
        {"desktop shortcut", [](auto& h) { fs::remove(h.desktop() / "game.desktop"); }, {}},
        {"program group", [](auto& h) { fs::remove_all(h.programs() / "game"); }, {}},
        {"installed executable", [](auto& h) { fs::remove(h.install_folder() / "game"); }, {}},
        {"icon", [](auto& h) { fs::remove(h.icon()); }, {}},
        {"install mark, with everything else present",
         [](auto& h) { fs::remove(h.settings()); },
         {}},
        // The group is there, so its contents are not looked at.
        {"one shortcut inside the group",
         [](auto& h) { fs::remove(h.programs() / "game/卸载game.desktop"); },
         [](auto& h) { return h.programs() / "game/卸载game.desktop"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::InstallHome home;
        SettingsStore store("QuelmMicroClient");
        const std::string download = home.Download("Downloads", "game", "program v1");
        ASSERT_TRUE(Installer(download, store).RunInstall(false));
        auto expected = home.Snapshot(false);
        c.lose(home);
        EXPECT_TRUE(Installer(download, store).RunInstall(store.IsInstalled()));
        EXPECT_TRUE(store.IsInstalled());
        if (c.stays_missing) {
            const fs::path missing = c.stays_missing(home);
            EXPECT_FALSE(fs::exists(missing));
            expected.erase(missing.lexically_relative(home.root()).string());
        }
        EXPECT_EQ(home.Snapshot(false), expected);
    }
}

// The next start tries again: nothing of the group or the mark is made before the shortcut.
TEST(InstallerDesktopTest, WithoutTheDesktopShortcutNoGroupIsMadeAndTheMarkWaits) {
    const struct {
        const char* what;
        std::function<void(const test::InstallHome&)> block;
        std::function<void(const test::InstallHome&)> unblock;
    } cases[] = {
        {"a folder in the shortcut's place",
         [](auto& h) { fs::create_directories(h.desktop() / "game.desktop"); },
         [](auto& h) { fs::remove(h.desktop() / "game.desktop"); }},
        {"a file in the desktop folder's place", [](auto& h) { test::WriteText(h.desktop(), ""); },
         [](auto& h) { fs::remove(h.desktop()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::InstallHome home;
        SettingsStore store("QuelmMicroClient");
        const std::string download = home.Download("Downloads", "game", "program v1");
        c.block(home);
        EXPECT_FALSE(Installer(download, store).RunInstall(store.IsInstalled()));
        EXPECT_FALSE(fs::exists(home.programs() / "game"));
        EXPECT_FALSE(store.IsInstalled());
        c.unblock(home);
        EXPECT_TRUE(Installer(download, store).RunInstall(store.IsInstalled()));
        EXPECT_TRUE(fs::is_regular_file(home.desktop() / "game.desktop"));
        EXPECT_TRUE(fs::is_regular_file(home.programs() / "game/卸载game.desktop"));
        EXPECT_TRUE(store.IsInstalled());
    }
}

// Another start installed meanwhile: the launcher's answer is out of date, and the mark
// already there stops the call.
TEST_F(InstallerTest, AnInstallationMadeMeanwhileIsLeftAlone) {
    ASSERT_TRUE(store.MarkInstalled());
    const auto before = home.Snapshot();
    EXPECT_TRUE(Installer(home.Download("Downloads", "game", "v1"), store).RunInstall(false));
    EXPECT_FALSE(fs::exists(home.install_folder()));
    EXPECT_FALSE(fs::exists(home.desktop()));
}

}  // namespace
