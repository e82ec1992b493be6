/*
 * Runs CMicroGameClientDlg, the launcher, on the headless backend. The tests check its start-up
 * order, placement, composed picture, button states, commands, tray icon and minimise behaviour.
 * The fixture sets a command line and a 1920 × 1080 work area, and Open creates the dialog and
 * pumps once so the deferred start-up work runs. Helpers turn points of the launcher's 1306 × 839
 * picture into screen points and find the layered native window, whose pixels and present count
 * the tests read. ExpectButtons redraws the expected button corner from the skin pictures and
 * compares it pixel by pixel with what the window presented.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "game/GameVisibility.h"
#include "launcher/CMicroGameClientDlg.h"
#include "skin/LoadSkinImage.h"
#include "tests/unit/support/ColorAssertions.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/window/CWinApp.h"

namespace {

using platform::MessageBoxAnswer;
using platform::headless::HeadlessWindow;

// Button rectangles in picture coordinates. They overlap in x 1191–1193 and y 210–213, where the
// exit button is drawn on top.
constexpr CRect kMinimize{1169, 189, 1194, 214};
constexpr CRect kExit{1191, 210, 1230, 249};

// The game site and the pay site. The commands tested at the end build the URLs they open from
// these bases.
const SiteAddresses kSites{u"http://game.test:8000", u"http://pay.test"};

// Integer midpoint, truncated toward zero, so for these positive rectangles it rounds down.
CPoint Centre(const CRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The headless backend on a desktop without a notification area.
class NoTrayBackend final : public platform::Backend {
  public:
    // Forwards every call to the wrapped backend except CreateTrayIcon. Windows, timers, pixels
    // and message boxes therefore stay in the inner backend, where the tests read them.
    explicit NoTrayBackend(platform::Backend& inner) : inner_(inner) {}

    std::unique_ptr<platform::NativeWindow> CreateNativeWindow(
        platform::NativeWindowSink& sink, const platform::NativeWindowOptions& options) override {
        return inner_.CreateNativeWindow(sink, options);
    }
    void WaitForEvents() override { inner_.WaitForEvents(); }
    std::uint64_t StartTimer(int milliseconds, std::function<void()> fire) override {
        return inner_.StartTimer(milliseconds, std::move(fire));
    }
    void StopTimer(std::uint64_t id) override { inner_.StopTimer(id); }
    base::Rect WorkArea() override { return inner_.WorkArea(); }
    base::Point CursorPosition() override { return inner_.CursorPosition(); }
    platform::MessageBoxAnswer ShowMessageBox(platform::NativeWindow* owner,
                                              std::u16string_view text, std::u16string_view caption,
                                              platform::MessageBoxButtons buttons) override {
        return inner_.ShowMessageBox(owner, text, caption, buttons);
    }
    bool OpenUri(std::string_view uri) override { return inner_.OpenUri(uri); }
    int GrabHotKey(unsigned modifiers, std::uint8_t virtual_key, const platform::HotKeyLabel& label,
                   std::function<void()> pressed) override {
        return inner_.GrabHotKey(modifiers, virtual_key, label, std::move(pressed));
    }
    void UngrabHotKey(int handle) override { inner_.UngrabHotKey(handle); }
    platform::HotKeyReach HotKeysReach() override { return inner_.HotKeysReach(); }
    std::unique_ptr<platform::WebView> CreateWebView(
        platform::NativeWindow& parent, platform::WebViewSink& sink,
        const platform::WebViewSettings& settings) override {
        return inner_.CreateWebView(parent, sink, settings);
    }
    void ClearWebCookies() override { inner_.ClearWebCookies(); }
    // A null icon is how the launcher sees a failed tray icon; the test that uses this backend
    // checks that the start goes on anyway.
    std::unique_ptr<platform::TrayIcon> CreateTrayIcon(platform::TrayIconSink&,
                                                       std::span<const std::uint8_t>,
                                                       std::u16string_view) override {
        return nullptr;
    }

  private:
    platform::Backend& inner_;
};

class LauncherTest : public test::FrameworkTest {
  protected:
    // The command line's file name gives the launcher's window title, checked as game.client
    // below. The work area fixes the centred origin at (307,120) that later tests rely on.
    void SetUp() override {
        app.SetCommandLine(u"/home/player/.local/share/QuelmGame/game.client", {});
        backend.SetWorkArea({0, 0, 1920, 1080});
    }
    // Destroys the launcher even when an assertion returned early, so its windows and tray icon do
    // not carry over into the next test.
    void TearDown() override {
        if (launcher.GetSafeHwnd() != nullptr) {
            launcher.DestroyWindow();
        }
    }

    void Open() {
        ASSERT_TRUE(launcher.Create(CMicroGameClientDlg::IDD));
        Pump();
    }
    // Read afresh on each call, so At follows the window after it has been dragged.
    CPoint Origin() {
        CRect r;
        launcher.GetWindowRect(&r);
        return {r.left, r.top};
    }
    // A point of the launcher's picture, on the screen.
    CPoint At(CPoint picture) {
        const CPoint o = Origin();
        return {o.x + picture.x, o.y + picture.y};
    }
    // Returns the first layered native window, which these tests take as the launcher. The page's
    // dialog is not layered, as the keyboard test checks.
    HeadlessWindow* LauncherWindow() {
        for (HeadlessWindow* w : backend.Windows()) {
            if (w->options.layered) {
                return w;
            }
        }
        return nullptr;
    }
    // Counts the presents of the layered surface, one for each composition.
    int Passes() { return LauncherWindow()->layered_presents; }

    // The buttons' corner of the screen shows the background with these two pictures on it,
    // the exit button over the minimise button where they overlap.
    void ExpectButtons(std::uint16_t minimize, std::uint16_t exit) {
        // The union of both button rectangles: x from 1169 to 1230, y from 189 to 249.
        const CRect area{kMinimize.left, kMinimize.top, kExit.right, kExit.bottom};
        auto expected = base::Bitmap::Create(area.Width(), area.Height());
        auto g = base::Graphics::FromBitmap(*expected);
        // Background 153 is drawn at minus the area's origin and at the picture's full 1306 × 839.
        // Only the part under the button area lands in the small bitmap.
        g->DrawImage(*LoadSkinImage(153), -area.left, -area.top, 1306, 839);
        g->DrawImage(*LoadSkinImage(minimize), kMinimize.left - area.left, kMinimize.top - area.top,
                     25, 25);
        g->DrawImage(*LoadSkinImage(exit), kExit.left - area.left, kExit.top - area.top, 39, 39);
        HeadlessWindow* window = LauncherWindow();
        for (int y = 0; y < area.Height(); ++y) {
            for (int x = 0; x < area.Width(); ++x) {
                const CPoint screen = At({area.left + x, area.top + y});
                // Allows a difference of 1 per channel for rounding in the blended pixels. ASSERT
                // stops at the first mismatch, so a wrong state is reported once.
                ASSERT_TRUE(test::ColorNear(window->PixelAt(screen), expected->GetPixel(x, y), 1))
                    << "buttons " << minimize << "/" << exit << " at " << x << "," << y;
            }
        }
    }

    CWinApp app;
    CMicroGameClientDlg launcher{kSites, u"game"};
};

// Only the work area's size is used. With {60,0,1920,1080}, x is (1860 - 1306) / 2 = 277, not 337,
// and y is (1080 - 839) / 2 = 120.5, truncated to 120. A 1280 × 760 area gives -26 / 2 = -13 and
// -79 / 2 = -39, so the launcher can start partly off the screen.
TEST_F(LauncherTest, CentresOnTheWorkAreaSizeWithoutAddingItsOrigin) {
    const struct {
        CRect work;
        CPoint expected;
    } cases[] = {
        {{0, 0, 1280, 760}, {-13, -39}},
        {{60, 0, 1920, 1080}, {277, 120}},
        {{0, 0, 1920, 1040}, {307, 100}},
    };
    for (const auto& c : cases) {
        backend.SetWorkArea(c.work);
        CMicroGameClientDlg dlg(kSites, u"game");
        ASSERT_TRUE(dlg.Create(CMicroGameClientDlg::IDD));
        CRect r;
        dlg.GetWindowRect(&r);
        EXPECT_EQ(r, CRect::FromXywh(c.expected.x, c.expected.y, 1306, 839));
        dlg.DestroyWindow();
    }
}

// The page's dialog sits at offset (536,286) of the picture and measures 610 × 344. A screen point
// inside it finds that window, not the launcher.
TEST_F(LauncherTest, FirstPassShowsThePictureWithItsButtonsAndThePageOverThePanel) {
    Open();
    EXPECT_EQ(Passes(), 1);
    HeadlessWindow* window = LauncherWindow();
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->geometry, CRect::FromXywh(307, 120, 1306, 839));
    EXPECT_EQ(window->PixelAt(At({2, 2})).A(), 0) << "transparent surround";
    ExpectButtons(145, 148);

    CRect page;
    launcher.m_BrowserDlg.GetWindowRect(&page);
    EXPECT_EQ(page, CRect::FromXywh(307 + 536, 120 + 286, 610, 344));
    EXPECT_TRUE(launcher.m_BrowserDlg.IsWindowVisible());
    EXPECT_EQ(launcher.m_BrowserDlg.m_pLauncher, &launcher);
    EXPECT_EQ(backend.WindowAt(At({600, 400}))->geometry, page)
        << "the page's dialog is above the launcher it belongs to";
}

// The picture is on the screen when the initialisation returns; the page, the installation
// check and the tray icon wait for the loop's next turn, so none of them delays it.
TEST_F(LauncherTest, PictureGoesOnTheScreenBeforeThePageTheCheckAndTheTray) {
    int checks = 0;
    // The fourth constructor argument is run as the installation check; the counter shows when it
    // runs and how often.
    CMicroGameClientDlg dlg(kSites, u"game", nullptr, [&] { ++checks; });
    ASSERT_TRUE(dlg.Create(CMicroGameClientDlg::IDD));
    HeadlessWindow* window = LauncherWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->layered_presents, 1);
    EXPECT_EQ(dlg.m_BrowserDlg.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(backend.Trays().empty());
    EXPECT_EQ(checks, 0);

    // A single turn of the loop brings the page, the tray icon and the check together.
    Pump();
    EXPECT_TRUE(dlg.m_BrowserDlg.IsWindowVisible());
    EXPECT_EQ(backend.Trays().size(), 1u);
    EXPECT_EQ(checks, 1);
    Pump();
    EXPECT_EQ(checks, 1) << "the check runs once";
    dlg.DestroyWindow();
}

// Closed before the rest came: nothing of it comes afterwards.
TEST_F(LauncherTest, ClosedBeforeTheRestOfTheStartLeavesNothing) {
    int checks = 0;
    {
        CMicroGameClientDlg dlg(kSites, u"game", nullptr, [&] { ++checks; });
        ASSERT_TRUE(dlg.Create(CMicroGameClientDlg::IDD));
        // The rest of the start is still queued when the window goes. After Pump, no check, tray
        // icon or window of it is left.
        dlg.DestroyWindow();
    }
    Pump();
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(backend.Trays().empty());
    EXPECT_TRUE(backend.Windows().empty());
}

// The hover picture shows only after Wait(1), so a move alone costs no pass. The minimise button
// goes from 145 (normal) to 146 (hover) to 144 (pressed), and back to 146 on release because the
// pointer is still over it.
TEST_F(LauncherTest, MinimiseButtonFollowsHoverPressAndReleaseInside) {
    Open();
    MoveTo(At(Centre(kMinimize)));
    EXPECT_EQ(Passes(), 1) << "a move alone composes nothing";
    Wait(1);
    ExpectButtons(146, 148);
    EXPECT_EQ(Passes(), 2);

    backend.PressButton();
    Pump();
    ExpectButtons(144, 148);
    backend.ReleaseButton();
    Pump();
    ExpectButtons(146, 148);
    EXPECT_TRUE(launcher.IsIconic()) << "command 2005 minimised the launcher";
    EXPECT_TRUE(LauncherWindow()->minimized);
    // The page's dialog, which the launcher owns, leaves the screen with it and comes back.
    const auto page_window = [this] {
        CRect page;
        launcher.m_BrowserDlg.GetWindowRect(&page);
        for (HeadlessWindow* w : backend.Windows()) {
            if (w->geometry == page) {
                return w;
            }
        }
        return static_cast<HeadlessWindow*>(nullptr);
    };
    ASSERT_NE(page_window(), nullptr);
    EXPECT_FALSE(page_window()->visible);
    EXPECT_TRUE(launcher.m_BrowserDlg.IsWindowVisible()) << "still shown in the program's eyes";
    // Restoring shows the native page window again.
    launcher.ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_TRUE(page_window()->visible);
}

// Leaving the button before the release brings back its normal picture, 145, and no minimise
// command follows.
TEST_F(LauncherTest, ReleasingOutsideTheButtonSendsNothing) {
    Open();
    MoveTo(At(Centre(kMinimize)));
    Wait(1);
    backend.PressButton();
    Pump();
    ExpectButtons(144, 148);
    MoveTo(At({700, 270}));
    backend.ReleaseButton();
    Pump();
    ExpectButtons(145, 148);
    EXPECT_FALSE(launcher.IsIconic());
}

// Entering the exit button composes once, giving pass 2. Moving by (3,2) inside it composes
// nothing, even after Wait(5). Leaving it composes at once, with no Wait, giving pass 3.
TEST_F(LauncherTest, HoveringTheExitButtonComposesOncePerChange) {
    Open();
    MoveTo(At(Centre(kExit)));
    Wait(1);
    ExpectButtons(145, 149);
    EXPECT_EQ(Passes(), 2);
    MoveTo(At({Centre(kExit).x + 3, Centre(kExit).y + 2}));
    Wait(5);
    EXPECT_EQ(Passes(), 2) << "moving within the button changes nothing";
    MoveTo(At({700, 270}));
    ExpectButtons(145, 148);
    EXPECT_EQ(Passes(), 3);
}

// Keys are sent both before and after the launcher takes focus. The empty queue shows that none of
// them, and not the native close request either, left a message waiting.
TEST_F(LauncherTest, EnterEscapeAndCloseRequestsDoNothing) {
    Open();
    backend.Key(VK_RETURN, true);
    backend.Key(VK_ESCAPE, true);
    launcher.SetFocus();
    backend.Key(VK_RETURN, true);
    backend.Key(VK_ESCAPE, true);
    LauncherWindow()->sink.OnNativeCloseRequest();
    Pump();
    EXPECT_TRUE(launcher.IsWindowVisible());
    EXPECT_TRUE(launcher.m_BrowserDlg.IsWindowVisible());
    EXPECT_TRUE(ui::Framework::Get().Queue().Empty());
}

// The boxes are answered No, then Yes. The Then steps run inside DoModal's loop, so after the
// first exit click the dialog and its tray icon are checked as still there. The second click ends
// the loop and takes down the window and the tray icon.
TEST_F(LauncherTest, ExitAnsweredNoKeepsEverythingAndYesEndsTheLoop) {
    backend.AnswerMessageBoxes({MessageBoxAnswer::No, MessageBoxAnswer::Yes});
    CMicroGameClientDlg modal(kSites, u"game");
    const auto click_exit = [&] { backend.Click({307 + Centre(kExit).x, 120 + Centre(kExit).y}); };
    bool still_there_after_no = false;
    backend.Then(click_exit);
    backend.Then([&] {
        still_there_after_no = modal.IsWindowVisible() && backend.Trays().size() == 1;
        click_exit();
    });
    modal.DoModal();
    EXPECT_TRUE(still_there_after_no);
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, u"你确定要退出微端？");
    EXPECT_EQ(backend.MessageBoxes()[0].caption, u"登录器");
    // The confirmation box is shown with the launcher as its owner.
    EXPECT_TRUE(backend.MessageBoxes()[0].had_owner);
    EXPECT_EQ(modal.m_hWnd, nullptr);
    EXPECT_TRUE(backend.Trays().empty()) << "the tray icon went with the launcher";
    EXPECT_TRUE(backend.Windows().empty());
}

TEST_F(LauncherTest, TrayIconCarriesTheBaseNameAndTogglesTheGameWindow) {
    Open();
    ASSERT_EQ(backend.Trays().size(), 1u);
    // The tip is the base name given to the constructor, not the window title.
    EXPECT_EQ(backend.Trays()[0]->tip, u"game");
    EXPECT_TRUE(backend.Trays()[0]->has_icon);

    using Kind = platform::MouseEvent::Kind;
    backend.ClickTray(0, Kind::Press, platform::MouseButton::Left);
    Pump();  // before the hand-off there is nothing to toggle

    CWnd game;
    ASSERT_TRUE(game.CreateEx(0, u"game", WS_POPUP | WS_VISIBLE, CRect::FromXywh(0, 0, 100, 100),
                              nullptr, 0));
    launcher.AdoptGameWindow(game);
    // Only a left-button press toggles the game window. A release, a right press and a
    // double-click leave it hidden, and the next left press shows it again.
    const struct {
        Kind kind;
        platform::MouseButton button;
        bool visible_after;
    } clicks[] = {
        {Kind::Press, platform::MouseButton::Left, false},
        {Kind::Release, platform::MouseButton::Left, false},
        {Kind::Press, platform::MouseButton::Right, false},
        {Kind::DoubleClick, platform::MouseButton::Left, false},
        {Kind::Press, platform::MouseButton::Left, true},
    };
    for (const auto& c : clicks) {
        backend.ClickTray(0, c.kind, c.button);
        Pump();
        EXPECT_EQ(game.IsWindowVisible() != FALSE, c.visible_after);
    }
}

// The game window hides only where something can bring it back; the launcher tells it how to
// ask whether a notification area shows its tray icon now.
TEST_F(LauncherTest, TheGameLearnsWhetherTheTrayIconIsThere) {
    Open();
    ASSERT_EQ(backend.Trays().size(), 1u);
    // Presence follows the icon's shown state both ways and ends when the launcher is destroyed.
    EXPECT_TRUE(game::IsTrayIconPresent());
    // An icon no notification area shows (an XEmbed icon waiting for one) brings nothing back.
    backend.SetTrayShown(0, false);
    EXPECT_FALSE(game::IsTrayIconPresent()) << "an icon nothing shows counted";
    backend.SetTrayShown(0, true);
    EXPECT_TRUE(game::IsTrayIconPresent()) << "a notification area that came later";
    launcher.DestroyWindow();
    EXPECT_FALSE(game::IsTrayIconPresent()) << "the icon went with the launcher";

    // Swapped into the framework and swapped back at the end, so later tests get the headless
    // backend again.
    NoTrayBackend no_tray(backend);
    ui::Framework::Get().SetBackend(&no_tray);
    CMicroGameClientDlg dlg(kSites, u"game");
    ASSERT_TRUE(dlg.Create(CMicroGameClientDlg::IDD));
    Pump();
    EXPECT_TRUE(dlg.m_BrowserDlg.IsWindowVisible()) << "the start went on";
    EXPECT_FALSE(game::IsTrayIconPresent());
    dlg.DestroyWindow();
    ui::Framework::Get().SetBackend(&backend);
}

// Task switchers and taskbars name the window by its text; no caption draws it.
TEST_F(LauncherTest, TheDesktopKnowsTheLauncherByTheProgramsNameAndIcon) {
    Open();
    HeadlessWindow* window = LauncherWindow();
    ASSERT_NE(window, nullptr);
    // The title is the file name from SetUp's command line, not the base name given to the
    // constructor.
    EXPECT_EQ(window->title, u"game.client");
    EXPECT_TRUE(window->has_icon);
    EXPECT_FALSE(window->options.caption);
}

// Minimised where no window manager holds it, the launcher leaves the screen, and its tray
// icon brings it back; with no tray icon either, minimising would leave no way back, and the
// launcher stays as it is.
TEST_F(LauncherTest, AMinimisedLauncherAlwaysHasAWayBack) {
    const struct {
        const char* what;
        bool window_manager;
        bool tray_shown;
        bool minimises;
    } cases[] = {
        {"a window manager and a tray", true, true, true},
        {"a window manager alone", true, false, true},
        {"a tray alone", false, true, true},
        {"neither", false, false, false},
    };
    using Kind = platform::MouseEvent::Kind;
    for (const auto& c : cases) {
        // Set before Create, so each case's launcher sees its own desktop.
        backend.window_manager = c.window_manager;
        CMicroGameClientDlg dlg(kSites, u"game");
        ASSERT_TRUE(dlg.Create(CMicroGameClientDlg::IDD));
        Pump();
        ASSERT_EQ(backend.Trays().size(), 1u);
        backend.SetTrayShown(0, c.tray_shown);
        HeadlessWindow* window = LauncherWindow();
        CRect page;
        dlg.m_BrowserDlg.GetWindowRect(&page);
        HeadlessWindow* page_window = nullptr;
        for (HeadlessWindow* w : backend.Windows()) {
            if (w->geometry == page) {
                page_window = w;
            }
        }
        ASSERT_NE(page_window, nullptr) << c.what;

        // Sends command 2005 directly, as the minimise button does on release.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(2005, BN_CLICKED));
        Pump();
        EXPECT_EQ(dlg.IsIconic() != FALSE, c.minimises) << c.what;
        // Held by a window manager, or off the screen; never an empty frame.
        EXPECT_EQ(window->visible, !c.minimises || c.window_manager) << c.what;
        // The page's native window leaves the screen whenever the launcher minimises, with or
        // without a window manager.
        EXPECT_EQ(page_window->visible, !c.minimises) << c.what;

        // Only a shown tray icon is clicked, because the others have no way to restore the
        // launcher.
        if (c.tray_shown) {
            backend.ClickTray(0, Kind::Press, platform::MouseButton::Left);
            Pump();
            EXPECT_FALSE(dlg.IsIconic()) << c.what << ": the tray icon brought it back";
            EXPECT_TRUE(window->visible && !window->minimized) << c.what;
            EXPECT_TRUE(page_window->visible) << c.what;
            // Shown, the launcher stays where it is at the next click.
            backend.ClickTray(0, Kind::Press, platform::MouseButton::Left);
            Pump();
            EXPECT_FALSE(dlg.IsIconic()) << c.what;
        }
        dlg.DestroyWindow();
    }
}

// Presses at (700,270), where no button is, and drags by (100,50). The launcher moves from
// (307,120) to (407,170), and the page keeps its (536,286) offset.
TEST_F(LauncherTest, DraggingTheSurfaceMovesTheLauncherAndThePageWithIt) {
    Open();
    MoveTo(At({700, 270}));
    backend.PressButton();
    Pump();
    MoveTo(At({700 + 100, 270 + 50}));
    backend.ReleaseButton();
    Pump();
    CRect r;
    launcher.GetWindowRect(&r);
    EXPECT_EQ(r, CRect::FromXywh(407, 170, 1306, 839));
    CRect page;
    launcher.m_BrowserDlg.GetWindowRect(&page);
    EXPECT_EQ(page, CRect::FromXywh(407 + 536, 170 + 286, 610, 344));
}

// A window manager activates the launcher when it is clicked or dragged by its picture; the
// launcher takes no keys itself and hands them on to its page, so typing goes on there.
TEST_F(LauncherTest, TheKeyboardGivenToTheLauncherGoesOnToItsPage) {
    Open();
    // Focus is set in the backend, as a window manager would on activation, before the sink hears
    // of it.
    backend.focused = LauncherWindow();
    LauncherWindow()->sink.OnNativeFocus(true);
    Pump();
    EXPECT_EQ(CWnd::GetFocus(), &launcher.m_BrowserDlg.m_Browser);
    ASSERT_NE(backend.focused, nullptr);
    EXPECT_FALSE(backend.focused->options.layered) << "the page's dialog has the keyboard";
}

// 2001 and 2004 open the game site's root, 2002 the pay site's pay path, and 2003 its service
// path. Each URL adds a slash or a path to the base address.
TEST_F(LauncherTest, CommandsOpenTheSitesInTheDefaultBrowser) {
    Open();
    for (UINT id : {2001u, 2002u, 2003u, 2004u}) {
        launcher.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED));
    }
    const std::vector<std::string> expected = {"http://game.test:8000/", "http://pay.test/pay",
                                               "http://pay.test/service/",
                                               "http://game.test:8000/"};
    EXPECT_EQ(backend.OpenedUris(), expected);
}

}  // namespace
