#include <gtest/gtest.h>

#include <cstdlib>

#include "app/CMicroGameClientApp.h"
#include "app/ExecutableNames.h"
#include "app/RunMode.h"
#include "app/StartupSettings.h"
#include "tests/unit/support/FrameworkFixture.h"

namespace {

TEST(RunModeTest, UninstallSwitchIsFoundAnywhereButOnlyInItsExactForm) {
    const struct {
        std::u16string_view command_line;
        bool uninstall;
    } cases[] = {
        {u"/opt/q/MicroGameClient /uninst", true},
        {u"/opt/q/MicroGameClient /uninstall", true},
        {u"/opt/q/MicroGameClient --mode=x/uninst/y", true},
        {u"/home/a/uninst/MicroGameClient", true},  // the program's own path counts too
        {u"/opt/q/MicroGameClient", false},
        {u"/opt/q/MicroGameClient /UNINST", false},
        {u"/opt/q/MicroGameClient /Uninst", false},
        {u"/opt/q/MicroGameClient -uninst", false},
        {u"/opt/q/MicroGameClient uninst", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUninstallMode(c.command_line), c.uninstall)
            << std::string(c.command_line.begin(), c.command_line.end());
    }
}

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
    unsetenv("MICRO_CLIENT_GAME_SITE");
    unsetenv("MICRO_CLIENT_PLATFORM_SITE");
    EXPECT_EQ(sites.ClientEntryPage(), u"http://game.test:8000/client");
    EXPECT_EQ(sites.OfficialSite(), u"http://game.test:8000/");
    // An empty variable leaves the address the program was built with.
    EXPECT_EQ(sites.PayPage(), u"" MICRO_CLIENT_PLATFORM_SITE "/pay");
    EXPECT_EQ(sites.ServicePage(), u"" MICRO_CLIENT_PLATFORM_SITE "/service/");
}

class AppTest : public test::FrameworkTest {};

TEST_F(AppTest, UninstallModeReportsSuccessWithoutAnyWindow) {
    CMicroGameClientApp app;
    app.SetCommandLine(u"/home/player/.local/share/QuelmGame/game.client", {u"/uninst"});
    backend.AnswerMessageBoxes({platform::MessageBoxAnswer::Ok});
    EXPECT_EQ(AfxWinMain(app), 0);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, u"game.client 已成功卸载");
    EXPECT_FALSE(backend.MessageBoxes()[0].had_owner);
    EXPECT_EQ(backend.MessageBoxes()[0].caption, u"game.client") << "the application's name";
    EXPECT_TRUE(backend.Windows().empty());
    EXPECT_TRUE(backend.Trays().empty());
}

TEST_F(AppTest, NormalModeRunsTheLauncherAsTheOnlyLoop) {
    CMicroGameClientApp app;
    app.SetCommandLine(u"/opt/q/MicroGameClient", {u"/UNINST"});
    backend.Then([&] {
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

}  // namespace
