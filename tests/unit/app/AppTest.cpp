/*
 * Tests of how the client starts: which run mode the arguments pick, the names and site addresses
 * StartupSettings reads from the executable's path and the environment, and whole runs through
 * AfxWinMain or app::RunClient in uninstall and normal mode. Tests that set environment variables
 * unset them right after reading, before any expectation, so later tests see the environment as it
 * was. AppTest runs drive the fixture's backend, which answers message boxes and records windows
 * and trays. ClientWithoutWindowsTest runs pass a backend factory that throws, so the client has
 * to do without any window.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/CMicroGameClientApp.h"
#include "app/ClientMain.h"
#include "app/ExecutableNames.h"
#include "app/RunMode.h"
#include "app/StartupSettings.h"
#include "tests/unit/app/InstallHome.h"
#include "tests/unit/support/FrameworkFixture.h"

namespace {

// Only the arguments are looked at: a client started from ~/uninstall-later/ or
// /opt/uninstallers/ runs normally.
TEST(RunModeTest, UninstallSwitchIsFoundInAnyArgumentButOnlyInItsExactForm) {
    // "/uninst" counts anywhere inside any argument, so "/uninstall" and "--mode=x/uninst/y"
    // match; any change of case, another leading sign, no slash or a shorter word does not.
    const struct {
        std::vector<std::string> arguments;
        bool uninstall;
    } cases[] = {
        {{"/uninst"}, true},
        {{"/uninstall"}, true},
        {{"--mode=x/uninst/y"}, true},
        {{"first", "/uninst"}, true},
        {{}, false},
        {{"/UNINST"}, false},
        {{"/Uninst"}, false},
        {{"-uninst"}, false},
        {{"uninst"}, false},
        {{"/unins"}, false},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The arguments joined with spaces name the failing case; an empty list shows as nothing.
        for (const auto& argument : c.arguments) {
            shown += argument + " ";
        }
        EXPECT_EQ(app::IsUninstallMode(c.arguments), c.uninstall) << shown;
    }
}

// The file name is the last component after "/". The base name stops at the first dot, so
// "game.client.exe" gives "game" and ".hidden" gives an empty base.
TEST(StartupSettingsTest, NamesComeFromTheExecutablesFileName) {
    const struct {
        std::u16string_view path;
        std::u16string_view file;
        std::u16string_view base;
    } cases[] = {
        {u"/opt/q/MicroGameClient", u"MicroGameClient", u"MicroGameClient"},
        {u"/opt/q/game.client", u"game.client", u"game"},
        {u"/opt/q/game.client.exe", u"game.client.exe", u"game"},
        {u"game", u"game", u"game"},
        {u"/opt/.hidden", u".hidden", u""},
        // A backslash is part of a file name here, not a separator.
        {u"/opt/q/a\\b.c", u"a\\b.c", u"a\\b"},
    };
    for (const auto& c : cases) {
        const StartupSettings settings = StartupSettings::Read(c.path);
        EXPECT_EQ(settings.file_name, c.file);
        EXPECT_EQ(settings.base_name, c.base);
    }
}

TEST(StartupSettingsTest, SitesComeFromTheEnvironmentWithoutTrailingSlashes) {
    setenv("MICRO_CLIENT_GAME_SITE", "http://game.test:8000//", 1);
    setenv("MICRO_CLIENT_PLATFORM_SITE", "", 1);
    const SiteAddresses sites = StartupSettings::Read(u"/opt/q/MicroGameClient").sites;
    // Unset before checking, so a failed expectation leaves no variable behind.
    unsetenv("MICRO_CLIENT_GAME_SITE");
    unsetenv("MICRO_CLIENT_PLATFORM_SITE");
    EXPECT_EQ(sites.ClientEntryPage(), u"http://game.test:8000/client");
    EXPECT_EQ(sites.OfficialSite(), u"http://game.test:8000/");
    // An empty variable leaves the address the program was built with.
    EXPECT_EQ(sites.PayPage(), u"" MICRO_CLIENT_PLATFORM_SITE "/pay");
    EXPECT_EQ(sites.ServicePage(), u"" MICRO_CLIENT_PLATFORM_SITE "/service/");
}

// Each run installs into or uninstalls from a user of its own.
class AppTest : public test::FrameworkTest {
  protected:
    // Points HOME and the XDG folders at a root of this test's own, so no run touches the real
    // user's files.
    test::InstallHome home;
};

TEST_F(AppTest, UninstallModeReportsSuccessWithoutAnyWindow) {
    const std::string installed = home.Download("data/QuelmGame", "game.client", "program");
    home.Download("home/Desktop", "game.desktop", "entry");
    CMicroGameClientApp app;
    app.SetProcess(installed, {"/uninst"});
    // Exactly one Ok is queued, for the single success message the uninstall shows.
    backend.AnswerMessageBoxes({platform::MessageBoxAnswer::Ok});
    EXPECT_EQ(AfxWinMain(app), 0);
    EXPECT_FALSE(std::filesystem::exists(home.desktop() / "game.desktop"));
    // The executable may be removed only after AfxWinMain has returned, so this polls up to 200
    // times at 50 ms, about ten seconds.
    for (int i = 0; i < 200 && std::filesystem::exists(installed); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(std::filesystem::exists(installed)) << "the executable removes itself";
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, u"game.client 已成功卸载");
    // With no window to own it, the message box has no owner.
    EXPECT_FALSE(backend.MessageBoxes()[0].had_owner);
    EXPECT_EQ(backend.MessageBoxes()[0].caption, u"game.client") << "the application's name";
    EXPECT_TRUE(backend.Windows().empty());
    EXPECT_TRUE(backend.Trays().empty());
}

// A console without a display: the window system cannot be opened.
std::unique_ptr<platform::Backend> NoWindowSystem() {
    // Fails the way a backend factory fails on a console without DISPLAY; RunClient has to catch
    // it and go on or stop.
    throw std::runtime_error("cannot open an X display: DISPLAY is not set");
}

// Uninstalling needs no window: without a window system it removes everything all the same
// and says on the console what went and the message it would have shown.
TEST(ClientWithoutWindowsTest, UninstallModeRunsAndSaysWhatItDidOnTheConsole) {
    // Not a fixture test, so it makes its own InstallHome.
    test::InstallHome home;
    const std::string installed = home.Download("data/QuelmGame", "game.client", "program");
    const std::string entry = home.Download("home/Desktop", "game.desktop", "entry");
    const std::string web = (home.cache() / "QuelmMicroClient/web").string();
    std::filesystem::create_directories(web);
    // A file inside gives the web folder content, so its removal is tested on a folder that is not
    // empty.
    test::WriteText(web + "/cookies.sqlite", "quelm_login=player");
    CMicroGameClientApp app;
    testing::internal::CaptureStdout();
    const int status = app::RunClient(app, installed, {"/uninst"}, NoWindowSystem);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    for (const std::string& gone : {entry, web, installed, home.install_folder().string()}) {
        EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
    }
    const std::string cache_folder = (home.cache() / "QuelmMicroClient").string();
    // The expected order: the web folder, then its QuelmMicroClient cache folder, the desktop
    // entry, the executable and the install folder, and last the message text.
    EXPECT_EQ(said, "removed " + web + "\nremoved " + cache_folder + "\nremoved " + entry +
                        "\nremoved " + installed + "\nremoved " + home.install_folder().string() +
                        "\ngame.client 已成功卸载\n");
    // The throwing factory never gave the framework a backend.
    EXPECT_FALSE(ui::Framework::Get().HasBackend());
}

// Anything else needs its windows: the start ends at once, says why, and installs nothing.
TEST(ClientWithoutWindowsTest, ANormalStartEndsSayingWhy) {
    test::InstallHome home;
    const std::string download = home.Download("downloads", "MicroGameClient", "program");
    CMicroGameClientApp app;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Status 1 is a window system that cannot open; stdout stays empty, and stderr carries the
    // exception's message.
    const int status = app::RunClient(app, download, {}, NoWindowSystem);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("DISPLAY is not set"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(home.install_folder()));
    EXPECT_FALSE(std::filesystem::exists(home.desktop() / "MicroGameClient.desktop"));
}

// Started from a folder whose name begins with "uninst", it still runs normally, and the
// launcher runs the installation.
TEST_F(AppTest, NormalModeRunsTheLauncherAsTheOnlyLoop) {
    // Neither the "uninstallers" folder nor "/UNINST" may start an uninstall: the folder is never
    // looked at, and the switch is case-sensitive.
    const std::string download = home.Download("uninstallers", "MicroGameClient", "program");
    CMicroGameClientApp app;
    app.SetProcess(download, {"/UNINST"});
    // Checks from inside the running loop that installation is done and the launcher is up, then
    // posts a quit so AfxWinMain can return.
    backend.Then([&] {
        EXPECT_TRUE(std::filesystem::exists(home.desktop() / "MicroGameClient.desktop"))
            << "installed while the launcher opened";
        EXPECT_NE(app.m_pMainWnd, nullptr);
        EXPECT_EQ(backend.Trays().size(), 1u);
        EXPECT_EQ(backend.Trays()[0]->tip, u"MicroGameClient") << "the base name, handed down";
        PostQuitMessage(0);
    });
    EXPECT_EQ(AfxWinMain(app), 0);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_TRUE(backend.Windows().empty()) << "the launcher is gone when the loop ends";
    EXPECT_TRUE(backend.Trays().empty());
}

TEST(StartupSettingsTest, OnlyWebSitesWillDo) {
    const struct {
        const char* address;
        bool usable;
    } cases[] = {
        {"http://game.test", true},    {"https://game.test:8443/base", true},
        {"HTTP://GAME.TEST", true},    {"javascript:alert(1)", false},
        {"file:///etc/passwd", false}, {"data:text/html,<b>x</b>", false},
        {"ftp://game.test", false},    {"http://", false},
        {"http:///path", false},       {"game.test", false},
        {"http://game test", false},   {"http://game.test\n", false},
    };
    for (const auto& c : cases) {
        setenv("MICRO_CLIENT_GAME_SITE", c.address, 1);
        // An empty problem means the site is usable; any other text has to name the variable so a
        // user knows what to change.
        const std::string problem = StartupSettings::Read(u"/opt/q/client").SiteProblem();
        unsetenv("MICRO_CLIENT_GAME_SITE");
        EXPECT_EQ(problem.empty(), c.usable) << c.address << ": " << problem;
        if (!c.usable) {
            EXPECT_NE(problem.find("MICRO_CLIENT_GAME_SITE"), std::string::npos) << problem;
        }
    }
}

TEST_F(AppTest, AStartWithASiteOfAnotherSchemeStopsBeforeAnyWindow) {
    const std::string download = home.Download("downloads", "MicroGameClient", "program");
    CMicroGameClientApp app;
    app.SetProcess(download, {});
    // Setting the platform site to a non-web scheme also stops the start. Status 2 keeps this
    // apart from the status 1 of a missing window system.
    setenv("MICRO_CLIENT_PLATFORM_SITE", "javascript:alert(1)", 1);
    const int status = AfxWinMain(app);
    unsetenv("MICRO_CLIENT_PLATFORM_SITE");
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(backend.Windows().empty());
    EXPECT_FALSE(std::filesystem::exists(home.desktop() / "MicroGameClient.desktop"))
        << "nothing installed either";
}

}  // namespace
