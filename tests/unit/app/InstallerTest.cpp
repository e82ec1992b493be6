/*
 * Checks the installer against a throwaway home built by test::InstallHome. A program is placed in
 * a download folder and Installer::RunInstall is run with the store's view of whether the mark is
 * set. The copy, the three desktop entries, the icon and the SettingsStore mark are then read
 * back. Later starts are compared through Snapshot, either to show that nothing on disk changed or
 * that what was lost came back with the same modes and contents. Failure cases block one target
 * with a file, a folder, a size limit or a read-only folder, and require that no shortcut and no
 * mark exist until a later start succeeds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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

// Each download path gives a file name and a base name, cut at the first dot that has something
// before it. Two entry names are built from the base, and the base is capped so that the uninstall
// entry's name stays within the 255-byte file name limit.
TEST(ExecutableNamesTest, NamesForDotsAndLengths) {
    // The "卸载" prefix is 6 bytes in UTF-8 and ".desktop" is 8, so 6 + b + 8 ≤ 255 leaves a base of
    // b = 241 bytes; that is the expected base for these 250 ASCII bytes.
    const std::string long_ascii(250, 'a');
    std::string long_cjk;
    // 84 three-byte characters make 252 bytes. A 241-byte cut would end one byte into the 81st
    // character, so the base stops at 240 bytes, which is 80 whole characters.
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
        // substr(4) drops the "/dl/" prefix, so the file name is the last path component,
        // unchanged.
        EXPECT_EQ(names.file_name, c.path.substr(4));
        EXPECT_EQ(names.base_name, c.base) << c.path;
        EXPECT_EQ(names.link_name, c.base + ".desktop");
        EXPECT_EQ(names.uninstall_link_name, "卸载" + c.base + ".desktop");
        EXPECT_LE(names.uninstall_link_name.size(), 255u) << "a file name the system takes";
    }
}

class InstallerTest : public ::testing::Test {
  protected:
    // Runs one start from executable with a new Installer, passing the store's current mark as
    // RunInstall's argument.
    bool Install(const std::string& executable) {
        Installer installer(executable, store);
        return installer.RunInstall(store.IsInstalled());
    }

    // What a first start of `name` from a download folder leaves.
    void ExpectInstalled(const std::string& name, const std::string& base,
                         const std::string& content) {
        // The copy keeps the downloaded file's full name, dots included, under the install folder.
        const fs::path installed = home.install_folder() / name;
        EXPECT_EQ(test::ReadText(installed), content);
        EXPECT_EQ(fs::status(installed).permissions() & fs::perms::owner_exec,
                  fs::perms::owner_exec);
        // Three entries are expected: one on the desktop and two in a group folder named after the
        // base. The uninstall entry runs the same copy with "/uninst" as its only extra argument.
        ExpectEntry(home.desktop() / (base + ".desktop"), base, {installed});
        ExpectEntry(home.programs() / base / (base + ".desktop"), base, {installed});
        ExpectEntry(home.programs() / base / ("卸载" + base + ".desktop"), "卸载" + base,
                    {installed, "/uninst"});
        // The icon on disk must equal, byte for byte, the 128-pixel icon held by the resource
        // store.
        const auto icon = platform::ResourceStore::Find(platform::ResourceType::Icon, 128);
        EXPECT_EQ(test::ReadText(home.icon()), std::string(icon.begin(), icon.end()));
        EXPECT_TRUE(store.IsInstalled());
    }

    // Parses a desktop entry and checks its type, name, icon name, the split Exec arguments and
    // the owner execute bit.
    void ExpectEntry(const fs::path& file, const std::string& name,
                     const std::vector<std::string>& argv) {
        const auto entry = DesktopEntryFile::Read(file);
        // An ASSERT failure returns from this helper only; the calling test carries on with its
        // later checks.
        ASSERT_TRUE(entry) << file;
        EXPECT_EQ(entry->type, "Application");
        EXPECT_EQ(entry->name, name);
        EXPECT_EQ(entry->icon, "QuelmMicroClient");
        EXPECT_EQ(entry->argv, argv) << file;
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    }

    // Declared before store, so home's environment is already set when store is constructed, and
    // store is destroyed before home restores it.
    test::InstallHome home;
    SettingsStore store{"QuelmMicroClient"};
};

TEST_F(InstallerTest, FirstStartFromADownloadFolderInstallsEverything) {
    ASSERT_TRUE(Install(home.Download("Downloads", "game", "program v1")));
    ExpectInstalled("game", "game", "program v1");
    // The download is copied, not moved: it stays in place with its content.
    EXPECT_EQ(test::ReadText(home.root() / "Downloads/game"), "program v1");
}

TEST_F(InstallerTest, ASecondStartChangesNothingOnDisk) {
    const std::string download = home.Download("Downloads", "game", "program v1");
    ASSERT_TRUE(Install(download));
    // The snapshot includes inode and modification time, so even a file rewritten with the same
    // bytes would make the two maps differ.
    const auto before = home.Snapshot();
    EXPECT_TRUE(Install(download));
    EXPECT_EQ(home.Snapshot(), before);
}

TEST_F(InstallerTest, DotsInTheNameGiveTheBaseName) {
    // Only the part before the first dot names the entries, while the copy keeps the whole name.
    ASSERT_TRUE(Install(home.Download("Downloads", "my.game", "dotted")));
    ExpectInstalled("my.game", "my", "dotted");
}

// The data folder's name carries every character the desktop-entry rules treat specially.
TEST(InstallerPathsTest, AnyCharacterInThePathsIsWrittenSoItAddressesTheFile) {
    // Through the data folder's name, spaces, quotes, a dollar sign, percent codes, a backslash, a
    // backquote and non-ASCII text end up in every installed path.
    test::InstallHome home("da ta \"q\" it's $HOME %f 100% back\\slash `x` 游戏");
    SettingsStore store("QuelmMicroClient");
    // The download folder and the file name carry spaces as well.
    const std::string download = home.Download("Down loads", "my game.bin", "spaced");
    // false is passed directly, since this fresh home holds no mark yet.
    ASSERT_TRUE(Installer(download, store).RunInstall(false));
    const fs::path installed = home.install_folder() / "my game.bin";
    EXPECT_EQ(test::ReadText(installed), "spaced");
    const auto entry = DesktopEntryFile::Read(home.programs() / "my game" / "卸载my game.desktop");
    ASSERT_TRUE(entry);
    // The parsed arguments must give back the exact path, so the writer's quoting has to reverse
    // without loss.
    EXPECT_EQ(entry->argv, (std::vector<std::string>{installed, "/uninst"}));
}

// A name that is not UTF-8 is copied and named as the bytes it is; read as text it would
// name another file.
TEST_F(InstallerTest, AnExecutableNameThatIsNotTextIsInstalledAsItsBytes) {
    // The byte \xe9 alone is not valid UTF-8, so any conversion to text would change the name.
    ASSERT_TRUE(Install(home.Download("Downloads", "g\xe9me", "latin-1")));
    const fs::path installed = home.install_folder() / "g\xe9me";
    EXPECT_EQ(test::ReadText(installed), "latin-1");
    const auto text = test::ReadText(home.programs() / "g\xe9me" / "卸载g\xe9me.desktop");
    ASSERT_TRUE(text);
    // The raw file is searched rather than the parsed entry. The Exec line must hold the path's
    // bytes as they are, followed by the argument and a newline.
    EXPECT_NE(text->find("Exec=" + installed.string() + " /uninst\n"), std::string::npos) << *text;
    EXPECT_TRUE(fs::exists(home.desktop() / "g\xe9me.desktop"));
}

TEST_F(InstallerTest, StartingTheInstalledCopyCopiesNothing) {
    ASSERT_TRUE(Install(home.Download("Downloads", "game", "program v1")));
    const auto before = home.Snapshot();
    // Started from the installed path itself, the second start leaves every file and folder
    // exactly as it was.
    EXPECT_TRUE(Install((home.install_folder() / "game").string()));
    EXPECT_EQ(home.Snapshot(), before);

    // Even with the installed file gone, nothing is copied onto itself; without it the
    // installation is not whole.
    fs::remove(home.install_folder() / "game");
    // The source is now missing, so the start reports failure and creates nothing in its place.
    EXPECT_FALSE(Install((home.install_folder() / "game").string()));
    EXPECT_FALSE(fs::exists(home.install_folder() / "game"));
    // The install folder is left empty, so no temporary file from the failed copy remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.install_folder()), {}), 0);
}

TEST_F(InstallerTest, ANewerCopyDoesNotReplaceTheInstalledOne) {
    ASSERT_TRUE(Install(home.Download("Downloads", "game", "program v1")));
    // A start from another folder with newer content still reports success, yet the installed
    // bytes stay those of v1.
    EXPECT_TRUE(Install(home.Download("Newer", "game", "program v2")));
    EXPECT_EQ(test::ReadText(home.install_folder() / "game"), "program v1");
}

// What a later start does after something was lost, case by case.
TEST(InstallerRepairTest, WhatIsMissingIsMadeAgain) {
    // Each case takes one part, or one or two entries of the group, away from a complete
    // installation.
    const struct {
        const char* what;
        std::function<void(const test::InstallHome&)> lose;
    } cases[] = {
        {"desktop shortcut", [](auto& h) { fs::remove(h.desktop() / "game.desktop"); }},
        {"program group", [](auto& h) { fs::remove_all(h.programs() / "game"); }},
        {"installed executable", [](auto& h) { fs::remove(h.install_folder() / "game"); }},
        {"icon", [](auto& h) { fs::remove(h.icon()); }},
        {"install mark, with everything else present", [](auto& h) { fs::remove(h.settings()); }},
        // The group is completed entry by entry.
        {"the uninstall shortcut inside the group",
         [](auto& h) { fs::remove(h.programs() / "game/卸载game.desktop"); }},
        {"the program shortcut inside the group",
         [](auto& h) { fs::remove(h.programs() / "game/game.desktop"); }},
        {"both shortcuts inside the group",
         [](auto& h) {
             fs::remove(h.programs() / "game/game.desktop");
             fs::remove(h.programs() / "game/卸载game.desktop");
         }},
    };
    // Each case gets a fresh home and store, so one case's repair cannot hide another's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::InstallHome home;
        SettingsStore store("QuelmMicroClient");
        const std::string download = home.Download("Downloads", "game", "program v1");
        ASSERT_TRUE(Installer(download, store).RunInstall(false));
        // Taken without identity because repaired files are new and differ in inode and time;
        // modes and contents must still match the first install.
        const auto expected = home.Snapshot(false);
        c.lose(home);
        // The store's real mark is passed, so in the mark-lost case the start runs as a first
        // install over files that already exist.
        EXPECT_TRUE(Installer(download, store).RunInstall(store.IsInstalled()));
        EXPECT_TRUE(store.IsInstalled());
        EXPECT_EQ(home.Snapshot(false), expected);
    }
}

// A first install killed half-way leaves its writes' temporary files beside their targets
// and a group holding nothing but one of them. The next start removes what was abandoned,
// leaves what a start running now may be writing, and completes the installation.
TEST(InstallerLeftoversTest, AKilledInstallIsTidiedAndCompletedAtTheNextStart) {
    test::InstallHome home;
    SettingsStore store("QuelmMicroClient");
    const std::string download = home.Download("Downloads", "game", "program v1");
    // Each leftover is named after its target plus a six-character suffix, and is aged two minutes
    // so that it counts as abandoned.
    const fs::path abandoned[] = {
        home.install_folder() / "game.Ab12Cd",
        home.desktop() / "game.desktop.Xy98Zw",
        home.programs() / "game/game.desktop.Rt56Yu",
        home.settings().string() + ".Q1W2E3",
        home.icon().string() + ".Ic0n00",
    };
    for (const auto& path : abandoned) {
        fs::create_directories(path.parent_path());
        test::WriteText(path, "half");
        // The time is set after writing, because the write itself would reset it.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    // Written just now and never aged, so it has to be treated as a write in progress and kept.
    const fs::path in_progress = home.install_folder() / "game.Fr3sh0";
    test::WriteText(in_progress, "being written now");

    ASSERT_TRUE(Installer(download, store).RunInstall(store.IsInstalled()));
    for (const auto& path : abandoned) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    EXPECT_EQ(test::ReadText(in_progress), "being written now");
    EXPECT_EQ(test::ReadText(home.install_folder() / "game"), "program v1");
    EXPECT_TRUE(fs::is_regular_file(home.desktop() / "game.desktop"));
    EXPECT_TRUE(fs::is_regular_file(home.programs() / "game/game.desktop"));
    EXPECT_TRUE(fs::is_regular_file(home.programs() / "game/卸载game.desktop"));
    EXPECT_TRUE(store.IsInstalled());
}

// Shortcuts to a program that is not there help no one: without the installed copy none is
// made and the mark waits, so the next start tries again.
TEST(InstallerBrokenTest, WithoutTheInstalledCopyNoShortcutIsMadeAndTheMarkWaits) {
    // 256 KiB is four times the 64 KiB size limit below, so only the program copy fails; the small
    // entries and the settings would fit.
    const std::string program(256 * 1024, 'p');
    const struct {
        const char* what;
        rlim_t size_limit;  // 0: none
        std::function<void(const test::InstallHome&)> block;
        std::function<void(const test::InstallHome&)> unblock;
    } cases[] = {
        // The program does not fit; the shortcuts and the settings would.
        {"a full disk", 64 * 1024, [](auto&) {}, [](auto&) {}},
        {"a file where the install folder should be", 0,
         [](auto& h) {
             fs::create_directories(h.data());
             test::WriteText(h.install_folder(), "");
         },
         [](auto& h) { fs::remove(h.install_folder()); }},
        {"a folder in the installed program's place", 0,
         [](auto& h) { fs::create_directories(h.install_folder() / "game"); },
         [](auto& h) { fs::remove(h.install_folder() / "game"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::InstallHome home;
        SettingsStore store("QuelmMicroClient");
        const std::string download = home.Download("Downloads", "game", program);
        // block sets up the obstacle before the first start, and unblock clears it before the
        // retry.
        c.block(home);
        bool installed = true;
        if (c.size_limit != 0) {
            // The limit lives only in this block, so the retry below runs without it.
            const test::FileSizeLimit limit(c.size_limit);
            installed = Installer(download, store).RunInstall(store.IsInstalled());
        } else {
            installed = Installer(download, store).RunInstall(store.IsInstalled());
        }
        EXPECT_FALSE(installed);
        EXPECT_FALSE(fs::exists(home.desktop() / "game.desktop"));
        // The group folder itself must be absent, not merely the entries in it.
        EXPECT_FALSE(fs::exists(home.programs() / "game"));
        // The mark stays unset, which is what makes the retry run as a full install.
        EXPECT_FALSE(store.IsInstalled());
        c.unblock(home);
        // With the obstacle gone, the same download must install completely.
        EXPECT_TRUE(Installer(download, store).RunInstall(store.IsInstalled()));
        EXPECT_EQ(test::ReadText(home.install_folder() / "game"), program);
        EXPECT_TRUE(fs::is_regular_file(home.desktop() / "game.desktop"));
        EXPECT_TRUE(fs::is_regular_file(home.programs() / "game/卸载game.desktop"));
        EXPECT_TRUE(store.IsInstalled());
    }
}

TEST(InstallerBrokenTest, AReadOnlyDataFolderRecordsNothing) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder; the full-disk case covers a copy "
                        "that fails";
    }
    test::InstallHome home;
    SettingsStore store("QuelmMicroClient");
    const std::string download = home.Download("Downloads", "game", "program v1");
    fs::create_directories(home.data());
    // With read and search only, neither the install folder nor the icon folders can be created
    // inside.
    fs::permissions(home.data(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Installer(download, store).RunInstall(store.IsInstalled()));
    EXPECT_FALSE(fs::exists(home.desktop() / "game.desktop"));
    EXPECT_FALSE(store.IsInstalled());
    // Write permission is given back so that the retry can create what it needs.
    fs::permissions(home.data(), fs::perms::owner_all);
    EXPECT_TRUE(Installer(download, store).RunInstall(store.IsInstalled()));
    EXPECT_TRUE(store.IsInstalled());
}

// The program's shortcut in the menu is part of the installation too.
TEST(InstallerBrokenTest, WithoutTheProgramGroupTheMarkWaits) {
    test::InstallHome home;
    SettingsStore store("QuelmMicroClient");
    const std::string download = home.Download("Downloads", "game", "program v1");
    fs::create_directories(home.programs());
    // A plain file holds the group's name, so the group folder cannot be made.
    test::WriteText(home.programs() / "game", "a file in the group's place");
    EXPECT_FALSE(Installer(download, store).RunInstall(store.IsInstalled()));
    EXPECT_FALSE(store.IsInstalled());
    // The file the installer did not make is neither removed nor overwritten.
    EXPECT_EQ(test::ReadText(home.programs() / "game"), "a file in the group's place");
    fs::remove(home.programs() / "game");
    EXPECT_TRUE(Installer(download, store).RunInstall(store.IsInstalled()));
    EXPECT_TRUE(fs::is_regular_file(home.programs() / "game/game.desktop"));
    EXPECT_TRUE(store.IsInstalled());
}

// The next start tries again: nothing of the group or the mark is made before the shortcut.
TEST(InstallerDesktopTest, WithoutTheDesktopShortcutNoGroupIsMadeAndTheMarkWaits) {
    // Both cases stop the desktop entry from being written: one puts a folder at the entry's name,
    // the other a file at the desktop folder's name.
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
        // The group comes after the desktop entry, so it must not exist when that step failed.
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
    // The mark is set before any file exists, as another start that had just finished would leave
    // it.
    ASSERT_TRUE(store.MarkInstalled());
    const auto before = home.Snapshot();
    // The call is told false, yet the mark already in the store makes it return true without
    // creating the install folder or the desktop folder.
    EXPECT_TRUE(Installer(home.Download("Downloads", "game", "v1"), store).RunInstall(false));
    EXPECT_FALSE(fs::exists(home.install_folder()));
    EXPECT_FALSE(fs::exists(home.desktop()));
}

}  // namespace
