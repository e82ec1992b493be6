/*
 * Installs a program and uninstalls it on the user's real known folders, under a base name built
 * from the process id. The program is installed into LocalAppData, with links on the Desktop and
 * in a Programs group. The fixture's destructor removes all of these, and RegistryTest removes the
 * settings key. The tests check the files and links created by Installer and removed by
 * Uninstaller, and the installed state stored in SettingsStore.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Installer.h"
#include "app/SettingsStore.h"
#include "app/Uninstaller.h"
#include "platform/KnownFolders.h"
#include "tests/unit/platform/windows/RegistryFixture.h"
#include "tests/unit/platform/windows/ScratchFolder.h"

// Installation and uninstallation on the user's real folders of the test's Wine prefix (or
// Windows session), under a program name of the test's own, removed again afterwards.
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// utf8 must hold a value, because the optional is dereferenced without a check.
fs::path Folder(const std::optional<std::string>& utf8) {
    return fs::path(std::u8string(utf8->begin(), utf8->end()));
}

class WindowsInstallationTest : public test::RegistryTest {
  protected:
    // scratch is declared before the private members, so it is constructed first and the
    // constructor body can use its path.
    WindowsInstallationTest()
        : base_("quelm-test-" + std::to_string(GetCurrentProcessId())),
          data_(Folder(platform::KnownFolders::LocalAppData())),
          desktop_(Folder(platform::KnownFolders::Desktop())),
          programs_(Folder(platform::KnownFolders::Programs())) {
        fs::create_directories(scratch.path() / "Downloads");
        test::WriteAll(Downloaded(), "program");
    }
    ~WindowsInstallationTest() override {
        // The error_code overloads never throw, so cleanup also works when a test failed before
        // creating these paths.
        std::error_code ignored;
        fs::remove(Installed(), ignored);
        fs::remove(DesktopLink(), ignored);
        fs::remove_all(Group(), ignored);
    }

    fs::path Downloaded() const { return scratch.path() / "Downloads" / (base_ + ".exe"); }
    std::string DownloadedUtf8() const { return Utf8(Downloaded()); }
    fs::path Installed() const { return data_ / "QuelmGame" / (base_ + ".exe"); }
    fs::path DesktopLink() const { return desktop_ / (base_ + ".lnk"); }
    fs::path Group() const { return programs_ / base_; }
    fs::path GroupLink() const { return Group() / (base_ + ".lnk"); }
    fs::path UninstallLink() const {
        // The uninstall link is named with a fixed two-character prefix before the program's link
        // name.
        return Group() / (L"\u5378\u8f7d" + fs::path(base_ + ".lnk").wstring());
    }

    test::ScratchFolder scratch{"install"};

  private:
    std::string base_;
    fs::path data_;
    fs::path desktop_;
    fs::path programs_;
};

TEST_F(WindowsInstallationTest, FirstStartInstallsAndUninstallRemovesAllButTheFolder) {
    SettingsStore store(KeyName());
    Installer installer(DownloadedUtf8(), store);
    // IsInstalled is false before the first run, so this is the first-start path.
    ASSERT_TRUE(installer.RunInstall(store.IsInstalled()));

    EXPECT_EQ(test::ReadAll(Installed()), "program");
    EXPECT_TRUE(fs::is_regular_file(DesktopLink()));
    EXPECT_TRUE(fs::is_regular_file(GroupLink()));
    EXPECT_TRUE(fs::is_regular_file(UninstallLink()));
    EXPECT_TRUE(store.IsInstalled());

    // Uninstalling runs the installed program, from its uninstall link.
    Uninstaller from_installed(Utf8(Installed()), store);
    from_installed.RunUninstall();
    EXPECT_FALSE(fs::exists(DesktopLink()));
    EXPECT_FALSE(fs::exists(Group()));
    EXPECT_FALSE(KeyExists());
    // Uninstalling removes the links, the group and the settings key, but leaves the installed
    // program file.
    EXPECT_TRUE(fs::exists(Installed())) << "only the removal process deletes the program";
}

TEST_F(WindowsInstallationTest, AnExistingInstalledProgramIsNeverReplaced) {
    fs::create_directories(Installed().parent_path());
    test::WriteAll(Installed(), "older program");
    SettingsStore store(KeyName());
    // Installing over an existing program keeps the older file but still creates the links.
    ASSERT_TRUE(Installer(DownloadedUtf8(), store).RunInstall(false));
    EXPECT_EQ(test::ReadAll(Installed()), "older program");
    EXPECT_TRUE(fs::is_regular_file(DesktopLink()));
}

}  // namespace
