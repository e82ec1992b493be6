/*
 * Tests CGameDialog on the headless backend: opening maximised over the work area with its web
 * view under a title strip, the strip's layout and captions, cursor zones, moving, resizing and
 * settling against the work area, refused close requests, right-button mapping, the strip
 * commands, and the boss key with its store and settings dialog. The fixture installs a
 * control-container manager, sets the command line and work area, and each test calls Open, which
 * creates the window, pumps messages and takes the single web view it made. The destructor checks
 * that the process-wide visibility flag was left visible, clears the tray presence function, then
 * destroys and deletes the window. Free-standing tests cover PayAddress and the boss-key dialog's
 * template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browser/CCustomOccManager.h"
#include "browser/CImpIDispatch.h"
#include "game/CGameDialog.h"
#include "game/CHotkeyDlg.h"
#include "game/GameCommand.h"
#include "game/GameVisibility.h"
#include "game/PayAddress.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/window/CWinApp.h"

namespace {

using game::CommandId;
using game::GameCommand;
using platform::Cursor;
using platform::MessageBoxAnswer;
using platform::headless::HeadlessWebView;
using platform::headless::HeadlessWindow;

// OfficialSite opens the first address with a trailing slash and PayPage the second's /pay page
// with a query, as TheCommandsRefreshOpenPagesAndMinimise checks.
const SiteAddresses kSites{u"http://game.test", u"http://pay.test"};
// 1920 × 1016 starting 24 pixels down; the maximised window takes exactly this rectangle.
constexpr CRect kWorkArea{0, 24, 1920, 1040};
// Handed to Open and expected back unchanged as the page's first load.
const std::u16string kGameAddress = u"http://game.test/play?uid=7&token=ab&sid=12&isclient=1";

// The boss key's store in memory; `exists` false is a store whose settings were never made.
struct MemoryStore final : IBossKeyStore {
    std::uint32_t ReadHotkey() override { return value; }
    void WriteHotkey(std::uint32_t v) override {
        if (exists) {
            value = v;
        }
    }
    bool ReadReachNoteShown() override { return note_shown; }
    // The note is remembered as shown only where the settings exist; without them it stays false
    // and the dialog says it again next time.
    void WriteReachNoteShown() override { note_shown = note_shown || exists; }
    std::uint32_t value = 0;
    bool note_shown = false;
    bool exists = true;
};

class GameDialogTest : public test::FrameworkTest {
  protected:
    // dispatch is declared before manager, so it exists when its address is taken here.
    GameDialogTest() : manager(&dispatch) {
        // Registered before any window opens and removed with nullptr in the destructor after the
        // window is gone.
        AfxEnableControlContainer(&manager);
        app.SetCommandLine(u"/opt/q/MicroGameClient", {});
        // Set before Open, so the maximised window and every worked rectangle below derive from
        // kWorkArea.
        backend.SetWorkArea(kWorkArea);
    }
    ~GameDialogTest() override {
        // The flag belongs to the process: a test that leaves the game hidden hides it for the
        // tests after it.
        EXPECT_TRUE(game::IsGameVisible()) << "the test left the game hidden";
        game::SetTrayIconPresence(nullptr);
        // Exit destroys and deletes the window itself, and several tests delete per case, so game
        // may be null or its window already gone.
        if (game != nullptr && IsWindow(game->m_hWnd)) {
            game->DestroyWindow();
        }
        delete game;
        AfxEnableControlContainer(nullptr);
    }

    // Tests that open more than once destroy and delete the previous window first, so
    // backend.WebViews() holds exactly one view here.
    void Open(std::u16string_view server_id = u"12") {
        game = CGameDialog::Open(kSites, &store, kGameAddress, server_id, u"tom", nullptr);
        ASSERT_NE(game, nullptr);
        Pump();
        ASSERT_EQ(backend.WebViews().size(), 1u);
        page = backend.WebViews()[0];
    }
    CRect WindowRect() const {
        CRect r;
        game->GetWindowRect(&r);
        return r;
    }
    // A point of the game window's client area, on the screen.
    CPoint At(CPoint client) const {
        const CRect r = WindowRect();
        return {r.left + client.x, r.top + client.y};
    }
    // Matches the native window by geometry and visibility; while the game is hidden none matches
    // and this returns nullptr.
    HeadlessWindow* Native() const {
        for (HeadlessWindow* w : backend.Windows()) {
            if (w->geometry == WindowRect() && w->visible) {
                return w;
            }
        }
        return nullptr;
    }
    // Screen rectangle turned into the game window's client coordinates, which is what the layout
    // tables give.
    CRect ButtonRect(UINT id) const {
        CRect r;
        game->Button(id)->GetWindowRect(&r);
        game->ScreenToClient(&r);
        return r;
    }
    // Sends the command straight to the window, with no click on a strip button.
    void Command(GameCommand command) { game->SendMessage(WM_COMMAND, CommandId(command)); }
    // The boss-key command with the player typing a combination into its dialog and pressing
    // OK; 0, 0 clears the field.
    void SetBossKeyThroughTheDialog(WORD key, WORD modifiers) {
        backend.Then([key, modifiers] {
            auto* field = dynamic_cast<CHotKeyCtrl*>(CWnd::GetFocus());
            ASSERT_NE(field, nullptr);
            field->SetHotKey(key, modifiers);
            field->GetParent()->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        Command(GameCommand::BossKey);
    }
    // The boss-key command's dialog as it opened, closed with its close box.
    struct SeenDialog {
        std::optional<std::u16string> note;
        int height = 0;
    };
    // seen is filled before Command returns because the modal dialog runs inside it; a dialog
    // without the note leaves note empty.
    SeenDialog OpenAndCloseBossKeyDialog() {
        SeenDialog seen;
        backend.Then([&seen] {
            CWnd* dialog = CWnd::GetFocus()->GetParent();
            CRect r;
            dialog->GetWindowRect(&r);
            seen.height = r.Height();
            if (CWnd* note = dialog->GetDlgItem(CHotkeyDlg::kReachNoteId)) {
                seen.note = note->GetWindowText();
            }
            dialog->SendMessage(WM_CLOSE);
        });
        Command(GameCommand::BossKey);
        return seen;
    }
    // Two clicks at one point 50 ms apart, which the tests rely on being taken as a double click.
    void DoubleClick(CPoint screen) {
        Click(screen);
        Wait(50);
        Click(screen);
    }
    void Drag(CPoint from, CPoint to) {
        MoveTo(from);
        backend.PressButton();
        Pump();
        MoveTo(to);
        backend.ReleaseButton();
        Pump();
    }
    // Restores the window to a known normal place, 1000 × 800.
    void RestoreTo(const CRect& normal) {
        game->ToggleMaximize();
        Pump();
        game->MoveWindow(normal, TRUE);
        Pump();
        ASSERT_EQ(WindowRect(), normal);
    }

    CImpIDispatch dispatch;
    CCustomOccManager manager;
    CWinApp app;
    MemoryStore store;
    // Owned by the fixture and deleted in its destructor; tests that destroy or exit set it to
    // nullptr.
    CGameDialog* game = nullptr;
    HeadlessWebView* page = nullptr;
};

TEST_F(GameDialogTest, OpensMaximisedOverTheWorkAreaWithItsPageBelowTheTitleStrip) {
    Open();
    EXPECT_EQ(WindowRect(), kWorkArea);
    EXPECT_TRUE(game->IsMaximizedFlag());
    ASSERT_NE(Native(), nullptr);
    EXPECT_TRUE(Native()->taskbar) << "a taskbar button of its own";
    EXPECT_EQ(game->GetParent(), nullptr);
    // The page is inset 2 pixels on the sides and bottom and 40 at the top: 1920 - 4 = 1916 wide,
    // 1016 - 40 - 2 = 974 high.
    EXPECT_EQ(page->geometry, CRect::FromXywh(2, 40, 1916, 974));
    EXPECT_TRUE(page->visible);
    // Matches the window passing right presses to its children as left ones, as the right-button
    // test checks.
    EXPECT_TRUE(page->right_as_left);
    ASSERT_EQ(page->loaded.size(), 1u);
    EXPECT_EQ(page->loaded[0], kGameAddress);
    // Keyboard focus goes to the page on opening, without the player clicking it.
    EXPECT_EQ(backend.focused_web_view, page) << "keys reach the page with no click first";
    EXPECT_EQ(std::u16string(game->m_szServerId), u"12");
    EXPECT_EQ(std::u16string(game->m_szAccount), u"tom");
}

TEST_F(GameDialogTest, TheTitleStripFollowsTheRightEdge) {
    Open();
    // With a 1000-pixel client width the exit button sits at 1000 - 30 = 970, icon buttons step 30
    // to the left, and text buttons step 70 from 820 = 1000 - 180.
    game->Layout(1000, 700);
    const struct {
        UINT id;
        CPoint at;
    } places[] = {
        {CommandId(GameCommand::Exit), {970, 2}},
        {CommandId(GameCommand::Maximize), {940, 2}},
        {CommandId(GameCommand::Minimize), {910, 2}},
        {CommandId(GameCommand::Hide), {880, 2}},
        {CommandId(GameCommand::ClearCache), {820, 20}},
        {CommandId(GameCommand::BossKey), {750, 20}},
        {CommandId(GameCommand::OfficialSite), {680, 20}},
        {CommandId(GameCommand::PayPage), {610, 20}},
        {CommandId(GameCommand::Refresh), {540, 20}},
        {CGameDialog::kLogoId, {0, 0}},
    };
    for (const auto& p : places) {
        const CRect r = ButtonRect(p.id);
        EXPECT_EQ((CPoint{r.left, r.top}), p.at) << "button " << p.id;
    }
    EXPECT_EQ(ButtonRect(CommandId(GameCommand::Exit)).Width(), 23);
    EXPECT_EQ(ButtonRect(CGameDialog::kLogoId), CRect(0, 0, 41, 41))
        << "the logo sized to its picture";
    EXPECT_FALSE(game->Button(CGameDialog::kLogoId)->IsWindowEnabled());
    // The page follows the same insets: 1000 - 4 = 996 by 700 - 42 = 658.
    EXPECT_EQ(page->geometry, CRect::FromXywh(2, 40, 996, 658));
}

TEST_F(GameDialogTest, EachStripButtonCarriesItsCommandsCaption) {
    Open();
    const struct {
        GameCommand command;
        std::u16string caption;
    } cases[] = {
        {GameCommand::Refresh, u"刷新"},
        {GameCommand::PayPage, u"充值"},
        {GameCommand::OfficialSite, u"官网"},
        {GameCommand::Minimize, u""},
        {GameCommand::Maximize, u""},
        {GameCommand::Exit, u""},
        {GameCommand::Hide, u""},
        {GameCommand::BossKey, u"老板键"},
        {GameCommand::ClearCache, u"清缓存"},
    };
    // The four window buttons carry no caption; every button is enabled, unlike the logo.
    for (const auto& c : cases) {
        CImageButton* button = game->Button(CommandId(c.command));
        ASSERT_NE(button, nullptr) << CommandId(c.command);
        EXPECT_EQ(button->GetWindowText(), c.caption) << CommandId(c.command);
        EXPECT_TRUE(button->IsWindowEnabled()) << CommandId(c.command);
    }
}

TEST_F(GameDialogTest, TheTitleNamesTheServer) {
    const std::u16string long_id(120, u'9');
    const struct {
        std::u16string server_id;
        std::u16string title;
    } cases[] = {
        {u"12", u"双线12区"},
        {u"", u"双线区"},
        // The field keeps 99 units; the title keeps as much as leaves room for its frame.
        {long_id, u"双线" + std::u16string(96, u'9') + u"区"},
    };
    for (const auto& c : cases) {
        Open(c.server_id);
        EXPECT_EQ(game->m_Title.GetWindowText(), c.title);
        // The desktop's task switchers name the window by the same title, with its icon.
        ASSERT_NE(Native(), nullptr);
        EXPECT_EQ(Native()->title, c.title);
        EXPECT_TRUE(Native()->has_icon);
        EXPECT_FALSE(Native()->options.caption) << "no caption shows the name";
        // Destroyed and deleted per case so the next Open again finds a single web view.
        game->DestroyWindow();
        delete game;
        game = nullptr;
    }
}

TEST_F(GameDialogTest, TheZoneUnderThePointerSetsTheCursor) {
    Open();
    const struct {
        CPoint client;
        Cursor cursor;
    } cases[] = {
        {{2, 2}, Cursor::SizeNWSE},    {{300, 20}, Cursor::Arrow},
        {{1, 500}, Cursor::SizeWE},    {{1918, 500}, Cursor::SizeWE},
        {{800, 1015}, Cursor::SizeNS}, {{1919, 1015}, Cursor::SizeNWSE},
        {{60, 10}, Cursor::Arrow},  // over the title
        {{20, 20}, Cursor::Arrow},  // over the logo
    };
    for (const auto& c : cases) {
        MoveTo(At(c.client));
        EXPECT_EQ(Native()->cursor, c.cursor) << "at " << c.client.x << ',' << c.client.y;
    }
}

TEST_F(GameDialogTest, DoubleClicksToggleTheFlagAndThePlace) {
    Open();
    const CRect maximised = WindowRect();
    // A double click on the strip restores; the normal place must exceed 970 × 700, and the page
    // keeps its insets of 4 and 42.
    DoubleClick(At({300, 20}));
    EXPECT_FALSE(game->IsMaximizedFlag());
    const CRect normal = WindowRect();
    EXPECT_NE(normal, maximised);
    EXPECT_GT(normal.Width(), 970);
    EXPECT_GT(normal.Height(), 700);
    EXPECT_EQ(page->geometry, CRect::FromXywh(2, 40, normal.Width() - 4, normal.Height() - 42));
    // The logo is the window's own surface too.
    DoubleClick(At({20, 20}));
    EXPECT_TRUE(game->IsMaximizedFlag());
    EXPECT_EQ(WindowRect(), kWorkArea);
}

// The normal place was worked out for another screen (around the launcher's page, or on a
// larger work area): restored, the window fits the work area it has now.
TEST_F(GameDialogTest, RestoredTheWindowFitsTheWorkAreaItHasNow) {
    Open();
    // Restoring and maximising once records the normal place before the work area changes.
    game->ToggleMaximize();
    Pump();
    const CRect normal = WindowRect();
    game->ToggleMaximize();
    Pump();

    // A screen narrower than the normal place, whose panel takes its left 60 pixels.
    const CRect small{60, 0, 1160, 900};
    ASSERT_GT(normal.Width(), small.Width());
    ASSERT_LT(normal.Height(), small.Height());
    backend.SetWorkArea(small);
    game->ToggleMaximize();
    Pump();
    const CRect restored = WindowRect();
    EXPECT_EQ(restored.Width(), small.Width());
    EXPECT_EQ(restored.Height(), normal.Height()) << "high enough already";
    EXPECT_EQ(restored.left, small.left);
    EXPECT_GE(restored.top, small.top);
    EXPECT_LE(restored.bottom, small.bottom);
    EXPECT_EQ(page->geometry, CRect::FromXywh(2, 40, restored.Width() - 4, restored.Height() - 42));
    const CRect exit = ButtonRect(CommandId(GameCommand::Exit));
    EXPECT_LE(restored.left + exit.right, small.right) << "the exit button on the work area";
    // Maximised and restored again, it comes back to the same place.
    game->ToggleMaximize();
    Pump();
    EXPECT_EQ(WindowRect(), small);
    game->ToggleMaximize();
    Pump();
    EXPECT_EQ(WindowRect(), restored);
}

// A drag that leaves the title strip off the work area is undone once the window has stayed
// put: the player may still be dragging it back.
TEST_F(GameDialogTest, AWindowMovedWithItsStripOffTheWorkAreaComesBackOnceItSettles) {
    Open();
    RestoreTo({100, 100, 1100, 900});
    const struct {
        const char* what;
        CPoint by;
        CRect settled;
    } cases[] = {
        {"past the right edge", {900, 0}, {920, 100, 1920, 900}},
        {"above the work area", {0, -150}, {920, 24, 1920, 824}},
        {"below the work area, all but the strip", {-500, 970}, {420, 994, 1420, 1794}},
        {"strip below the work area", {0, 40}, {420, 1000, 1420, 1800}},
    };
    for (const auto& c : cases) {
        const CRect before = WindowRect();
        Drag(At({300, 20}), At({300 + c.by.x, 20 + c.by.y}));
        EXPECT_EQ(WindowRect(), before.Offset(c.by.x, c.by.y)) << c.what << ": while dragging";
        // The correction waits for the window to stay put; during the drag it sits exactly where
        // it was dragged.
        Wait(1000);
        EXPECT_EQ(WindowRect(), c.settled) << c.what;
    }
}

// A window manager that puts the window back where the player left it is asked once, not
// fought.
TEST_F(GameDialogTest, AWindowManagerThatInsistsOnAPlaceOffTheWorkAreaIsAskedOnce) {
    Open();
    RestoreTo({100, 100, 1100, 900});
    HeadlessWindow* native = Native();
    ASSERT_NE(native, nullptr);
    Drag(At({300, 20}), At({300 + 900, 20}));
    Wait(1000);
    ASSERT_EQ(WindowRect(), CRect(920, 100, 1920, 900));
    const CRect insisted{1000, 100, 2000, 900};
    // The window manager moves it back off the area after the one correction; a further second
    // passes and the place is kept.
    native->sink.OnNativeGeometry(insisted);
    Pump();
    Wait(1000);
    EXPECT_EQ(WindowRect(), insisted);
}

// A resize stops an edge of the title strip at the work area's border.
TEST_F(GameDialogTest, AResizeStopsAtTheWorkAreasEdges) {
    Open();
    // The panel occupies x 0 to 60; each case starts from the rectangle the previous case left.
    backend.SetWorkArea({60, 24, 1920, 1040});
    RestoreTo({100, 100, 1100, 900});
    const struct {
        const char* what;
        CPoint grab;  // in the client area
        CPoint to;    // on the screen
        CRect after;
    } cases[] = {
        {"left edge over the panel", {1, 400}, {10, 500}, {60, 100, 1100, 900}},
        {"top edge over the panel", {500, 1}, {560, 5}, {60, 24, 1100, 900}},
        {"right edge past the screen", {1038, 400}, {2000, 400}, {60, 24, 1920, 900}},
        {"bottom edge below the screen, which the strip allows",
         {500, 875},
         {560, 1200},
         {60, 24, 1920, 1201}},
    };
    for (const auto& c : cases) {
        MoveTo(At(c.grab));
        backend.PressButton();
        Pump();
        MoveTo(c.to);
        backend.ReleaseButton();
        Pump();
        EXPECT_EQ(WindowRect(), c.after) << c.what;
    }
}

TEST_F(GameDialogTest, ThePressAnywhereOnItsOwnSurfaceMovesTheWindow) {
    Open();
    RestoreTo({100, 100, 1100, 900});
    // The strip, logo and title all move the window when pressed and dragged.
    for (const CPoint from : {CPoint{300, 20}, CPoint{20, 20}, CPoint{60, 10}}) {
        const CRect before = WindowRect();
        Drag(At(from), At({from.x + 30, from.y + 20}));
        EXPECT_EQ(WindowRect(), before.Offset(30, 20)) << "from " << from.x << ',' << from.y;
    }
}

TEST_F(GameDialogTest, TheRightBorderResizesInStepsThatKeepTheWindowWiderThan970) {
    Open();
    RestoreTo({100, 100, 1100, 900});
    const int y = 400;
    // Client x 998 of the 1000-wide window is on the right border, screen x 1098.
    MoveTo(At({998, y}));
    ASSERT_EQ(Native()->cursor, Cursor::SizeWE);
    backend.PressButton();
    Pump();
    // 40 pixels left would leave 960: refused, the width stays 1000; 29 left gives 971, accepted;
    // 30 left gives 970, refused again.
    MoveTo({1098 - 40, 100 + y});
    EXPECT_EQ(WindowRect(), CRect(100, 100, 1100, 900)) << "960 is refused";
    MoveTo({1098 - 29, 100 + y});
    EXPECT_EQ(WindowRect(), CRect(100, 100, 1071, 900)) << "971";
    MoveTo({1098 - 30, 100 + y});
    EXPECT_EQ(WindowRect(), CRect(100, 100, 1071, 900)) << "970 is refused";
    backend.ReleaseButton();
    Pump();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // 971 - 4 = 967 and 800 - 42 = 758, the page following the resized window.
    EXPECT_EQ(page->geometry, CRect::FromXywh(2, 40, 967, 758));

    // A corner where only the height passes: only the bottom edge moves.
    MoveTo(At({969, 798}));
    ASSERT_EQ(Native()->cursor, Cursor::SizeNWSE);
    backend.PressButton();
    Pump();
    MoveTo(At({969 - 50, 798 + 30}));
    EXPECT_EQ(WindowRect(), CRect(100, 100, 1071, 930));
    backend.ReleaseButton();
    Pump();
}

TEST_F(GameDialogTest, CloseRequestsAndKeysLeaveItOpen) {
    Open();
    game->SetFocus();
    // Escape and Return, the native close request, IDOK and IDCANCEL must all leave the window
    // open and shown.
    for (const std::uint8_t key : {VK_ESCAPE, VK_RETURN}) {
        backend.Key(key, true);
        backend.Key(key, false);
    }
    Native()->sink.OnNativeCloseRequest();
    Pump();
    game->SendMessage(WM_COMMAND, IDOK);
    game->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
    EXPECT_TRUE(IsWindow(game->m_hWnd));
    EXPECT_TRUE(game->IsWindowVisible());
}

// A window that records the button messages it is given, inside the game window.
class ButtonRecorder : public test::Recorder {
  public:
    ButtonRecorder()
        : Recorder({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}) {
    }
};

TEST_F(GameDialogTest, TheRightButtonArrivesAsTheLeftInsideTheWindowButNotItsDoubleClick) {
    Open();
    ButtonRecorder inside;
    ASSERT_TRUE(inside.Create(WS_CHILD | WS_VISIBLE, {600, 300, 700, 400}, game, 77));
    // A right click inside a child arrives as left down and up; a second right click 50 ms later
    // arrives as a right double click, not turned into the left.
    Click(At({650, 350}), platform::MouseButton::Right);
    EXPECT_EQ(inside.Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(inside.Count(WM_LBUTTONUP), 1);
    EXPECT_EQ(inside.Count(WM_RBUTTONDOWN), 0);
    EXPECT_EQ(inside.Count(WM_RBUTTONUP), 0);
    Wait(50);
    Click(At({650, 350}), platform::MouseButton::Right);
    EXPECT_EQ(inside.Count(WM_RBUTTONDBLCLK), 1);
    inside.DestroyWindow();
}

TEST_F(GameDialogTest, DestroyingItTakesTheTitleStripAlong) {
    Open();
    // The handle is kept because Button returns nullptr once the window is destroyed.
    const HWND exit_button = game->Button(CommandId(GameCommand::Exit))->m_hWnd;
    ASSERT_TRUE(IsWindow(exit_button));
    game->DestroyWindow();
    EXPECT_FALSE(IsWindow(exit_button));
    EXPECT_EQ(game->Button(CommandId(GameCommand::Exit)), nullptr);
    EXPECT_TRUE(backend.WebViews().empty());
}

TEST(PayAddressTest, TheQueryCarriesWhatIsKnown) {
    const struct {
        std::u16string page;
        std::u16string server_id;
        std::u16string account;
        std::u16string address;
    } cases[] = {
        {u"http://pay.test/pay", u"12", u"player1",
         u"http://pay.test/pay?server=12&account=player1"},
        {u"http://pay.test/pay", u"", u"player1", u"http://pay.test/pay?account=player1"},
        {u"http://pay.test/pay", u"12", u"", u"http://pay.test/pay?server=12"},
        {u"http://pay.test/pay", u"", u"", u"http://pay.test/pay"},
        // Values go as they came, already encoded by the page.
        {u"http://pay.test/pay", u"3", u"%E7%8E%A9",
         u"http://pay.test/pay?server=3&account=%E7%8E%A9"},
        {u"http://pay.test/pay?from=client", u"3", u"",
         u"http://pay.test/pay?from=client&server=3"},
    };
    for (const auto& c : cases) {
        // Server and account are appended only when not empty, joined with & when the page has a
        // query already, and never encoded again.
        EXPECT_EQ(game::PayAddress(c.page, c.server_id, c.account), c.address);
    }
}

TEST_F(GameDialogTest, TheCommandsRefreshOpenPagesAndMinimise) {
    Open();
    Command(GameCommand::Refresh);
    EXPECT_EQ(page->reloads, 1);
    Command(GameCommand::PayPage);
    Command(GameCommand::OfficialSite);
    EXPECT_EQ(backend.OpenedUris(),
              (std::vector<std::string>{"http://pay.test/pay?server=12&account=tom",
                                        "http://game.test/"}));
    // The window opens maximised, so the first Maximize restores it and the second maximises
    // again.
    Command(GameCommand::Maximize);
    EXPECT_FALSE(game->IsMaximizedFlag());
    Command(GameCommand::Maximize);
    EXPECT_TRUE(game->IsMaximizedFlag());
    EXPECT_EQ(WindowRect(), kWorkArea);
    Command(GameCommand::Minimize);
    EXPECT_TRUE(game->IsIconic());
}

// Where no window manager holds a minimised window, minimising would only take the window off
// the screen: it hides instead where the tray icon or the boss key can bring it back, and
// otherwise stays, as does the hide button with no way back, which would minimise.
TEST_F(GameDialogTest, WithoutAWindowManagerMinimisingNeverStrandsTheWindow) {
    // Stays false for the whole test, so every case runs without a window manager.
    backend.window_manager = false;
    const struct {
        const char* what;
        bool tray;
        std::uint32_t boss_key;
        bool hidden;
    } cases[] = {
        {"the tray icon", true, 0, true},
        {"a boss key", false, 0x0642, true},
        {"no way back", false, 0, false},
    };
    for (const auto& c : cases) {
        // Installed per case and replaced by the next; the fixture's destructor clears it.
        game::SetTrayIconPresence([&c] { return c.tray; });
        store.value = c.boss_key;
        Open();
        Command(GameCommand::Minimize);
        EXPECT_FALSE(game->IsIconic()) << c.what;
        EXPECT_EQ(game->IsWindowVisible() == FALSE, c.hidden) << c.what;
        EXPECT_EQ(game::IsGameVisible(), !c.hidden) << c.what;
        // Where it hid, the window is shown again so the next case and the destructor find the
        // game visible.
        if (c.hidden) {
            game::ToggleGameVisibility(*game);  // as the tray icon or the boss key does
            EXPECT_TRUE(game->IsWindowVisible()) << c.what;
        } else {
            Command(GameCommand::Hide);
            EXPECT_FALSE(game->IsIconic()) << c.what << ": the hide button";
            EXPECT_TRUE(game->IsWindowVisible()) << c.what << ": the hide button";
            ASSERT_NE(Native(), nullptr);
            EXPECT_TRUE(Native()->visible) << c.what << ": the hide button";
        }
        game->DestroyWindow();
        delete game;
        game = nullptr;
    }
}

TEST_F(GameDialogTest, ClearingTheCacheClearsCookiesAndSaysSo) {
    Open();
    backend.AnswerMessageBoxes({MessageBoxAnswer::Ok});
    // The clear-cache button's top-left in the maximised window is (1920 - 180, 20); clicking 5
    // pixels inside it goes through a real click rather than Command.
    Click(At({1920 - 180 + 5, 20 + 5}));
    EXPECT_EQ(backend.CookieClears(), 1);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, u"已清空缓存");
    EXPECT_EQ(backend.MessageBoxes()[0].caption, u"MicroGameClient");
    EXPECT_TRUE(backend.MessageBoxes()[0].had_owner);
}

TEST_F(GameDialogTest, ExitAsksAndOnlyYesEndsTheGameAndTheLoop) {
    Open();
    // Answers are used in order: No for the first Exit, Yes for the second.
    backend.AnswerMessageBoxes({MessageBoxAnswer::No, MessageBoxAnswer::Yes});
    Command(GameCommand::Exit);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, u"此操作将退出游戏，确定此次操作？");
    EXPECT_EQ(backend.MessageBoxes()[0].caption, u"提示");
    EXPECT_EQ(backend.MessageBoxes()[0].buttons, platform::MessageBoxButtons::YesNo);
    EXPECT_TRUE(game->IsWindowVisible()) << "No keeps playing";

    const HWND hwnd = game->m_hWnd;
    // The window deletes itself.
    CGameDialog* exiting = std::exchange(game, nullptr);
    exiting->SendMessage(WM_COMMAND, CommandId(GameCommand::Exit));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(backend.WebViews().empty());
    Pump();
    MSG msg;
    // GetMessage returns false on WM_QUIT; the exit code 0 travels in wParam.
    EXPECT_FALSE(ui::Framework::Get().Queue().GetMessage(&msg)) << "the quit message ends the loop";
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}

// value is the stored form: low byte the virtual key, high byte the HOTKEYF flags (Shift 0x01,
// Ctrl 0x02, Alt 0x04, extended 0x08), turned into MOD_ flags to register.
struct BossKeyCase {
    std::uint32_t value;
    UINT modifiers;
    BYTE key;
};

TEST_F(GameDialogTest, TheStoredBossKeyIsRegisteredWhenTheWindowOpens) {
    const BossKeyCase cases[] = {
        {0x0642, MOD_CONTROL | MOD_ALT, 0x42},  // Ctrl+Alt+B
        {0x017B, MOD_SHIFT, 0x7B},              // Shift+F12
        {0x0E42, MOD_CONTROL | MOD_ALT, 0x42},  // the extended-key flag changes nothing
        {0x0041, 0, 0x41},                      // a key without modifiers is accepted
    };
    for (const BossKeyCase& c : cases) {
        store.value = c.value;
        Open();
        // One key is grabbed on opening, and pressing it reaches the window; destroying the window
        // releases it.
        EXPECT_EQ(backend.GrabbedHotKeys(), 1) << std::hex << c.value;
        EXPECT_TRUE(backend.PressHotKey(c.modifiers, c.key)) << std::hex << c.value;
        game->DestroyWindow();
        EXPECT_EQ(backend.GrabbedHotKeys(), 0) << "destroying the window lets go of its key";
        delete game;
        game = nullptr;
    }
}

TEST_F(GameDialogTest, NoStoredBossKeyRegistersNothingButHideStillWorksWithTheTrayIcon) {
    game::SetTrayIconPresence([] { return true; });
    Open();
    // Store value 0 registers nothing, yet the tray presence alone lets Hide hide.
    EXPECT_EQ(backend.GrabbedHotKeys(), 0);
    Command(GameCommand::Hide);
    EXPECT_FALSE(game->IsWindowVisible());
    game::ToggleGameVisibility(*game);  // as the tray icon does
    EXPECT_TRUE(game->IsWindowVisible());
}

// Shown, with an OK button and the window as owner, when Hide has no way back and minimises
// instead.
constexpr std::u16string_view kMinimizeInsteadText =
    u"未找到系统托盘，老板键也未设置或已被其他程序占用，隐藏后将无法找回游戏窗口。\n"
    u"游戏窗口将最小化到任务栏，点击任务栏按钮即可恢复。设置可用的老板键后即可隐藏。";

// Hiding needs a way back: the tray icon or a boss key the window holds. Without either the
// window goes to its taskbar button instead, and the player is told why.
TEST_F(GameDialogTest, HideHidesOnlyWhereTheTrayIconOrTheBossKeyCanShowTheWindowAgain) {
    const struct {
        const char* what;
        bool tray;
        std::uint32_t boss_key;
        bool taken;
        bool hides;
    } cases[] = {
        {"the tray icon alone", true, 0, false, true},
        {"the boss key alone", false, 0x0642, false, true},
        {"both", true, 0x0642, false, true},
        {"neither", false, 0, false, false},
        // Last: the combination stays taken for the rest of the test.
        {"a boss key another program holds", false, 0x0642, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // MarkHotKeyTaken lasts for the rest of the test, which is why the taken case comes last.
        if (c.taken) {
            backend.MarkHotKeyTaken(MOD_CONTROL | MOD_ALT, 0x42);
        }
        game::SetTrayIconPresence([tray = c.tray] { return tray; });
        store.value = c.boss_key;
        // Only the minimising cases show a box, so only they queue an answer.
        if (!c.hides) {
            backend.AnswerMessageBoxes({MessageBoxAnswer::Ok});
        }
        // The backend's list of boxes grows across cases, so each case compares against its own
        // count from before.
        const std::size_t boxes_before = backend.MessageBoxes().size();
        Open();
        HeadlessWindow* native = Native();
        ASSERT_NE(native, nullptr);
        Command(GameCommand::Hide);
        Pump();
        if (c.hides) {
            EXPECT_FALSE(game->IsWindowVisible());
            EXPECT_FALSE(native->visible);
            EXPECT_FALSE(game::IsGameVisible());
            EXPECT_EQ(backend.MessageBoxes().size(), boxes_before) << "nothing to say";
            // Shown again so the next case and the destructor find the game visible.
            game::ToggleGameVisibility(*game);  // as the tray icon and the boss key do
        } else {
            EXPECT_TRUE(game->IsIconic());
            EXPECT_TRUE(native->minimized);
            EXPECT_TRUE(native->taskbar) << "its taskbar button brings it back";
            EXPECT_TRUE(game->IsWindowVisible());
            EXPECT_TRUE(game::IsGameVisible()) << "the tray icon would have nothing to show";
            ASSERT_EQ(backend.MessageBoxes().size(), boxes_before + 1);
            const auto& box = backend.MessageBoxes().back();
            EXPECT_EQ(box.text, kMinimizeInsteadText);
            EXPECT_EQ(box.caption, u"提示");
            EXPECT_EQ(box.buttons, platform::MessageBoxButtons::Ok);
            EXPECT_TRUE(box.had_owner);
            // Restoring is how the taskbar button brings the window back.
            game->ShowWindow(SW_RESTORE);  // as its taskbar button does
            Pump();
            EXPECT_FALSE(native->minimized);
            EXPECT_TRUE(native->visible);
        }
        game->DestroyWindow();
        delete game;
        game = nullptr;
    }
}

TEST_F(GameDialogTest, WithoutAWayBackThePlayerIsToldOnceAndAWorkingBossKeyLetsHideHide) {
    // No tray presence is installed and the store holds 0, so this first Hide has no way back.
    Open();
    backend.AnswerMessageBoxes({MessageBoxAnswer::Ok});
    Command(GameCommand::Hide);
    ASSERT_TRUE(game->IsIconic());
    game->ShowWindow(SW_RESTORE);
    Pump();
    Command(GameCommand::Hide);
    EXPECT_TRUE(game->IsIconic()) << "minimised again";
    EXPECT_EQ(backend.MessageBoxes().size(), 1u) << "and told only the first time";
    game->ShowWindow(SW_RESTORE);
    Pump();

    // Once a boss key is set that the window holds, the key is the way back.
    SetBossKeyThroughTheDialog(0x42, HOTKEYF_CONTROL | HOTKEYF_ALT);
    ASSERT_EQ(backend.GrabbedHotKeys(), 1);
    Command(GameCommand::Hide);
    EXPECT_FALSE(game->IsWindowVisible());
    ASSERT_TRUE(backend.PressHotKey(MOD_CONTROL | MOD_ALT, 0x42));
    Pump();
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_FALSE(game->IsIconic());
}

TEST_F(GameDialogTest, TheBossKeyHidesMutesAndShowsTheGame) {
    store.value = 0x0642;
    Open();
    // Ctrl+Alt+B, the stored 0x0642; each press toggles visibility and mutes the page while
    // hidden.
    ASSERT_TRUE(backend.PressHotKey(MOD_CONTROL | MOD_ALT, 0x42));
    Pump();
    EXPECT_FALSE(game->IsWindowVisible());
    EXPECT_FALSE(game::IsGameVisible());
    EXPECT_TRUE(page->muted) << "a hidden game is silent";
    ASSERT_TRUE(backend.PressHotKey(MOD_CONTROL | MOD_ALT, 0x42));
    Pump();
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_TRUE(game::IsGameVisible());
    EXPECT_FALSE(page->muted);
    // The hide button and the key share one flag.
    Command(GameCommand::Hide);
    EXPECT_FALSE(game->IsWindowVisible());
    ASSERT_TRUE(backend.PressHotKey(MOD_CONTROL | MOD_ALT, 0x42));
    Pump();
    EXPECT_TRUE(game->IsWindowVisible());
}

// A desktop that lists programs' global keys shows the boss key under a name of its own.
TEST_F(GameDialogTest, TheBossKeyIsNamedForDesktopsThatListTheirKeys) {
    store.value = 0x0642;
    Open();
    // A single label, registered under the id boss-key with its own description.
    const auto labels = backend.HotKeyLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].id, "boss-key");
    EXPECT_EQ(labels[0].description, u"老板键：隐藏或显示游戏窗口");
}

// Where the key works only while an X11 program has the keyboard, its dialog says so the first
// time it opens, and the store remembers that it did; elsewhere it says nothing.
TEST_F(GameDialogTest, TheDialogTellsHowFarTheKeyReachesOnce) {
    const struct {
        const char* what;
        platform::HotKeyReach reach;
        bool told_before;
        bool settings_exist;
        bool tells;
    } cases[] = {
        {"every program", platform::HotKeyReach::AllPrograms, false, true, false},
        {"X11 programs, first time", platform::HotKeyReach::X11Programs, false, true, true},
        {"X11 programs, told before", platform::HotKeyReach::X11Programs, true, true, false},
        // Nothing to remember it in: the player hears it each time rather than never.
        {"X11 programs, no settings", platform::HotKeyReach::X11Programs, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reach is set before Open, for the dialog that Command then opens.
        backend.hot_key_reach = c.reach;
        store.note_shown = c.told_before;
        store.exists = c.settings_exist;
        Open();
        const SeenDialog first = OpenAndCloseBossKeyDialog();
        EXPECT_EQ(first.note.has_value(), c.tells);
        if (first.note) {
            EXPECT_EQ(*first.note,
                      u"当前桌面下，老板键只在游戏窗口或其他 X11 程序拥有键盘时有效。");
        }
        // The note is remembered only when it was shown and the store has settings to keep it in,
        // or was remembered already.
        EXPECT_EQ(store.note_shown, c.told_before || (c.tells && c.settings_exist));

        // The next opening says nothing where it was remembered, and is the plain dialog.
        const SeenDialog second = OpenAndCloseBossKeyDialog();
        // Only the case without settings tells again; otherwise the second dialog lacks the note
        // and is shorter than the first.
        const bool tells_again = c.tells && !c.settings_exist;
        EXPECT_EQ(second.note.has_value(), tells_again);
        if (c.tells && !tells_again) {
            EXPECT_LT(second.height, first.height) << "the note made room for itself";
        }
        game->DestroyWindow();
        delete game;
        game = nullptr;
    }
}

// The note goes under the field and the button, as wide as both together, and the dialog grows
// to keep its own margin below it.
TEST(HotkeyDialogTest, TheReachNoteSitsUnderTheControlsInsideTheDialog) {
    const auto plain = DialogTemplate::Load(CHotkeyDlg::IDD);
    ASSERT_TRUE(plain);
    const DialogTemplate noted = CHotkeyDlg::WithReachNote(*plain);
    ASSERT_EQ(noted.items.size(), plain->items.size() + 1);
    const DialogItem& note = noted.items.back();
    EXPECT_EQ(note.id, static_cast<UINT>(CHotkeyDlg::kReachNoteId));
    EXPECT_EQ(note.class_name, u"Static");
    EXPECT_EQ(note.text, CHotkeyDlg::kReachNote);
    // left starts at the dialog width as an upper bound, so the minimum over the items is the
    // controls' left edge.
    int left = plain->cx;
    int right = 0;
    int bottom = 0;
    for (const DialogItem& item : plain->items) {
        left = std::min(left, item.x);
        right = std::max(right, item.x + item.cx);
        bottom = std::max(bottom, item.y + item.cy);
    }
    EXPECT_EQ(note.x, left);
    EXPECT_EQ(note.x + note.cx, right);
    EXPECT_GT(note.y, bottom) << "below the field and the button, not touching them";
    // The space below the note in the new dialog equals the space below the lowest control in the
    // plain one; the width and the other controls stay unchanged.
    EXPECT_EQ(noted.cy - (note.y + note.cy), plain->cy - bottom) << "the same bottom margin";
    EXPECT_EQ(noted.cx, plain->cx);
    for (std::size_t i = 0; i < plain->items.size(); ++i) {
        EXPECT_EQ(noted.items[i].y, plain->items[i].y) << "the other controls stay in place";
    }
}

TEST_F(GameDialogTest, ATakenCombinationFailsSilentlyAndIsStoredAnyway) {
    backend.MarkHotKeyTaken(MOD_CONTROL | MOD_ALT, 0x42);
    Open();
    SetBossKeyThroughTheDialog(0x42, HOTKEYF_CONTROL | HOTKEYF_ALT);
    // Stored as 0x0642 though the grab failed, and no box tells the player.
    EXPECT_EQ(store.value, 0x0642u);
    EXPECT_EQ(backend.GrabbedHotKeys(), 0) << "held by another program";
    EXPECT_TRUE(backend.MessageBoxes().empty()) << "nothing is said";
}

TEST_F(GameDialogTest, TheSettingsDialogShowsTheStoredKeyAndReplacesItOnOk) {
    store.value = 0x0642;
    Open();
    ASSERT_EQ(backend.GrabbedHotKeys(), 1);
    WORD shown = 0;
    backend.Then([&] {
        auto* field = dynamic_cast<CHotKeyCtrl*>(CWnd::GetFocus());
        ASSERT_NE(field, nullptr);
        // The field opens with the stored 0x0642; Shift (0x01) with F12 (0x7B) then stores 0x017B.
        shown = static_cast<WORD>(field->GetHotKey());
        field->SetHotKey(0x7B, HOTKEYF_SHIFT);
        field->GetParent()->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    Command(GameCommand::BossKey);
    EXPECT_EQ(shown, 0x0642);
    EXPECT_EQ(store.value, 0x017Bu);
    EXPECT_EQ(backend.GrabbedHotKeys(), 1) << "the old key let go, the new one taken";
    EXPECT_FALSE(backend.PressHotKey(MOD_CONTROL | MOD_ALT, 0x42));
    // Two presses hide and then show the window, leaving it visible for the fixture's check.
    EXPECT_TRUE(backend.PressHotKey(MOD_SHIFT, 0x7B));
    EXPECT_TRUE(backend.PressHotKey(MOD_SHIFT, 0x7B));  // and back

    // Cancelling changes nothing; a cleared field stores 0 and registers nothing.
    backend.Then([] { CWnd::GetFocus()->GetParent()->SendMessage(WM_CLOSE); });
    Command(GameCommand::BossKey);
    EXPECT_EQ(store.value, 0x017Bu);
    EXPECT_EQ(backend.GrabbedHotKeys(), 1);
    SetBossKeyThroughTheDialog(0, 0);
    EXPECT_EQ(store.value, 0u);
    EXPECT_EQ(backend.GrabbedHotKeys(), 0);
}

// The dialog opens with the keyboard in its field, in a frame that is only moved and closed,
// keeping the game window from input; the page has the keys again once it is gone.
TEST_F(GameDialogTest, TheSettingsDialogTakesTheKeyboardInAFixedModalFrame) {
    Open();
    std::u16string keyboard_in;
    platform::NativeWindowOptions frame;
    bool field_focused = false;
    // The frame and focus are read while the modal dialog is up, then it is closed with WM_CLOSE.
    backend.Then([&] {
        ASSERT_NE(backend.focused, nullptr);
        keyboard_in = backend.focused->title;
        frame = backend.focused->options;
        field_focused = dynamic_cast<CHotKeyCtrl*>(CWnd::GetFocus()) != nullptr;
        CWnd::GetFocus()->GetParent()->SendMessage(WM_CLOSE);
    });
    Command(GameCommand::BossKey);
    EXPECT_EQ(keyboard_in, u"设置老板键");
    EXPECT_TRUE(field_focused);
    EXPECT_TRUE(frame.caption);
    EXPECT_TRUE(frame.dialog_frame);
    EXPECT_TRUE(frame.modal);
    EXPECT_FALSE(frame.resizable);
    EXPECT_FALSE(frame.minimize_box);
    EXPECT_FALSE(frame.maximize_box);
    // After it closes the game's native window has the keyboard again, and within it the browser
    // control.
    EXPECT_EQ(backend.focused, Native()) << "the game window has the keyboard back";
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), CGameDialog::kBrowserId) << "and its page the keys";
}

TEST_F(GameDialogTest, WithoutSettingsTheNewKeyStillWorksForThisRun) {
    // Writes are ignored, yet the key is grabbed for this run.
    store.exists = false;
    Open();
    SetBossKeyThroughTheDialog(0x42, HOTKEYF_CONTROL | HOTKEYF_ALT);
    EXPECT_EQ(store.value, 0u) << "nothing stored";
    // Two presses hide and show the window again, leaving it visible.
    EXPECT_TRUE(backend.PressHotKey(MOD_CONTROL | MOD_ALT, 0x42));
    EXPECT_TRUE(backend.PressHotKey(MOD_CONTROL | MOD_ALT, 0x42));
    Pump();
    EXPECT_TRUE(game->IsWindowVisible());
}

}  // namespace
