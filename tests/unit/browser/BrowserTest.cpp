/*
 * Drives the launcher's embedded browser through a headless platform backend. The first tests
 * check pieces on their own: the dispatch object behind window.external, the test for a game
 * address, and the copying of a query value into a fixed 100-unit field. BrowserDialogTest creates
 * the launcher dialog, pumps messages until its single web view exists and keeps that page. The
 * tests then navigate, answer loads, click and press keys through the backend, and check which
 * pages loaded, which windows show and where they sit. The fixture deletes any game window left
 * behind, since nothing else does.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/TextEncoding.h"
#include "browser/CCustomOccManager.h"
#include "browser/CImpIDispatch.h"
#include "browser/GameAddress.h"
#include "game/CGameDialog.h"
#include "game/GameCommand.h"
#include "game/GameVisibility.h"
#include "launcher/CMicroGameClientDlg.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/window/CWinApp.h"

namespace {

using game::CommandId;
using game::GameCommand;
using platform::headless::HeadlessWebView;

struct NameCase {
    std::u16string name;
    DISPID id;
};

// 'xｘy' mixes half-width and full-width letters and still matches, so each character's width is
// folded on its own. 'xXy' fails because case is not folded. Every match gets id 12345, and locale
// 2052 is simply passed through here.
TEST(ExternalDispatchTest, NamesBeginningWithXxyAreFoundIgnoringWidthButNotCase) {
    const NameCase cases[] = {
        {u"xxyyzz", 12345},       {u"xxyq", 12345},
        {u"ｘｘｙｙｚｚ", 12345}, {u"xｘy", 12345},
        {u"xxy", 12345},          {u"XXYYZZ", DISPID_UNKNOWN},
        {u"xx", DISPID_UNKNOWN},  {u"", DISPID_UNKNOWN},
        {u"xXy", DISPID_UNKNOWN}, {u"yxxyzz", DISPID_UNKNOWN},
    };
    CImpIDispatch dispatch;
    for (const NameCase& c : cases) {
        const char16_t* names[] = {c.name.c_str()};
        DISPID id = 0;
        const HRESULT result = dispatch.GetIDsOfNames(IID_NULL, names, 1, 2052, &id);
        EXPECT_EQ(id, c.id) << std::string(c.name.begin(), c.name.end());
        // A miss also sets the id to DISPID_UNKNOWN, so both the out value and the HRESULT are
        // checked.
        EXPECT_EQ(result, c.id == 12345 ? S_OK : DISP_E_UNKNOWNNAME);
    }
}

TEST(ExternalDispatchTest, AnUnknownNameFailsTheCallButTheOthersStillResolve) {
    CImpIDispatch dispatch;
    const char16_t* names[] = {u"xxyyzz", u"foo", u"xxyq"};
    DISPID ids[3] = {0, 0, 0};
    // The unknown middle name makes the call fail. The names after it are still resolved rather
    // than left at 0.
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 12345);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(ids[2], 12345);
    // A count of 0 names succeeds.
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 0, 0, ids), S_OK);
}

TEST(ExternalDispatchTest, OnlyAPropertyGetOfTheKnownIdGivesWibble) {
    CImpIDispatch dispatch;
    const struct {
        DISPID id;
        WORD flags;
        bool wibble;
    } cases[] = {
        {12345, DISPATCH_PROPERTYGET, true}, {12345, DISPATCH_METHOD | DISPATCH_PROPERTYGET, true},
        {12345, DISPATCH_METHOD, false},     {12345, DISPATCH_PROPERTYPUT, false},
        {7, DISPATCH_PROPERTYGET, false},    {DISPID_UNKNOWN, DISPATCH_PROPERTYGET, false},
    };
    for (const auto& c : cases) {
        // The result starts with marker type 99 and marker text, so a case that must not write can
        // be told from one that does. Every case returns S_OK, even unknown ids and flags without
        // a property get.
        VARIANT result{99, u"untouched"};
        EXPECT_EQ(dispatch.Invoke(c.id, IID_NULL, 0, c.flags, nullptr, &result, nullptr, nullptr),
                  S_OK);
        if (c.wibble) {
            EXPECT_EQ(result.vt, VT_BSTR);
            EXPECT_EQ(result.bstrVal, u"Wibble");
        } else {
            EXPECT_EQ(result.vt, 99);
            EXPECT_EQ(result.bstrVal, u"untouched");
        }
    }
    // A property get with a null result pointer must still return S_OK.
    EXPECT_EQ(dispatch.Invoke(12345, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr,
                              nullptr),
              S_OK);
}

TEST(ExternalDispatchTest, InterfacesAndAReferenceCountThatNeverEndsTheObject) {
    CImpIDispatch dispatch;
    void* object = &dispatch;
    // The out pointer is set to the object beforehand, so a failed query is seen to clear it to
    // null.
    EXPECT_EQ(dispatch.QueryInterface(IID{1, 2, 3, {}}, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(dispatch.QueryInterface(IID_IDispatch, &object), S_OK);
    EXPECT_EQ(object, static_cast<IDispatch*>(&dispatch));
    EXPECT_EQ(dispatch.QueryInterface(IID_IUnknown, &object), S_OK);
    // After the two successful queries, two Releases count down to 1 and then 0. The object lives
    // on the stack and must still answer afterwards, because reaching 0 never ends it.
    EXPECT_EQ(dispatch.Release(), 1u);
    EXPECT_EQ(dispatch.Release(), 0u);
    const char16_t* names[] = {u"xxyyzz"};
    DISPID id = 0;
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << "still usable at 0";
}

// The four words uid, token, sid and isclient may appear in any order, as query keys or path
// parts. They count only in lower case and not at index 0, and only under an http or https scheme
// in any letter case. 'xhttp' and the other schemes are rejected.
TEST(GameAddressTest, AWebAddressWithAllFourWordsAnywhereButAtTheStart) {
    const struct {
        std::u16string_view address;
        bool game;
    } cases[] = {
        {u"http://g.test/play?uid=1&token=ab&sid=12&isclient=1&acc=tom", true},
        {u"http://g.test/play?isclient=1&acc=tom&sid=12&token=ab&uid=1", true},
        {u"http://g.test/uid/token/sid/isclient", true},
        {u"http://g.test/play?uid=1&token=ab&sid=12", false},
        {u"http://g.test/play?UID=1&token=ab&sid=12&isclient=1", false},
        {u"uid=1&token=ab&sid=12&isclient=1", false},  // a word at the very start
        {u"about:blank", false},
        {u"", false},
        {u"http://g.test/client", false},
        {u"HTTPS://g.test/play?uid=1&token=ab&sid=12&isclient=1", true},
        // Content of any other scheme never gets the game window and its window.external.
        {u"data:text/html,<p>uid token sid isclient</p>", false},
        {u"javascript:'uid token sid isclient'", false},
        {u"file:///tmp/uid/token/sid/isclient.html", false},
        {u"blob:http://g.test/uid-token-sid-isclient", false},
        {u"xhttp://g.test/play?uid=1&token=ab&sid=12&isclient=1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(browser::IsGameAddress(c.address), c.game)
            << std::string(c.address.begin(), c.address.end());
    }
}

// The 100-unit buffer is filled with '#' first so that a missing terminator would show.
// ExtractValue must write a '\0' somewhere in those 100 units, and the returned string is what
// comes before it.
std::u16string Field(std::u16string_view address, std::u16string_view key) {
    char16_t field[100];
    std::fill(std::begin(field), std::end(field), u'#');
    browser::ExtractValue(address, key, field);
    const std::u16string_view whole(field, 100);
    EXPECT_NE(whole.find(u'\0'), std::u16string_view::npos) << "always terminated";
    return std::u16string(field);
}

// The value starts after the first occurrence of the key anywhere, even inside another key: in
// 'xsid=5&sid=7', 'sid=' first matches inside 'xsid=', giving 5. It runs to the next '&' or the
// end, so a '#' fragment stays in the value. A missing key gives an empty string.
TEST(GameAddressTest, ValuesRunFromTheFirstKeyToTheNextAmpersand) {
    const struct {
        std::u16string address;
        std::u16string sid;
        std::u16string acc;
    } cases[] = {
        {u"http://g/p?uid=1&token=t&sid=12&isclient=1&acc=tom", u"12", u"tom"},
        {u"http://g/p?uid=1&token=t&sid=12&isclient=1", u"12", u""},
        {u"http://g/p?uid=1&xsid=5&sid=7&token=t&isclient=1", u"5", u""},
        {u"http://g/p?uid=1&token=t&sid=&acc=tom&isclient=1", u"", u"tom"},
        {u"http://g/p?uid=1&token=t&sid=3&isclient=1&acc=t%20m#frag", u"3", u"t%20m#frag"},
        {u"http://g/p?uid=1&token=t&sid=双线&isclient=1&acc=玩家", u"双线", u"玩家"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Field(c.address, u"sid="), c.sid);
        EXPECT_EQ(Field(c.address, u"acc="), c.acc);
    }
}

TEST(GameAddressTest, LongValuesNeverRunPastTheField) {
    const std::u16string v99(99, u'9');
    const std::u16string v100(100, u'0');
    const std::u16string v5000(5000, u'5');
    // A value keeps at most 99 units, leaving one for the terminator. So 99 units fit whole, while
    // 100 and 5000 are cut to 99.
    EXPECT_EQ(Field(u"x?sid=" + v99 + u"&acc=a", u"sid="), v99);
    EXPECT_EQ(Field(u"x?sid=" + v100, u"sid="), v100.substr(0, 99));
    EXPECT_EQ(Field(u"x?sid=" + v5000 + u"&acc=a", u"sid="), v5000.substr(0, 99));
    // 98 units and then a character outside the basic plane: its two halves don't fit.
    const std::u16string split = std::u16string(98, u'a') + u"\U0001F409";
    EXPECT_EQ(Field(u"x?acc=" + split, u"acc="), std::u16string(98, u'a'));
    // Percent escapes: an account of Chinese characters is 9 units a character, and a cut
    // never leaves part of one. "a" and 12 characters: 109 units, of which 1 + 10 * 9 fit.
    std::u16string chinese;
    for (int i = 0; i < 12; ++i) {
        chinese += u"%E7%8E%A9";
    }
    EXPECT_EQ(Field(u"x?acc=a" + chinese, u"acc="), u"a" + chinese.substr(0, 90));
    // Without the leading 'a' there are 12 × 9 = 108 units, of which 11 × 9 = 99 fit exactly.
    EXPECT_EQ(Field(u"x?acc=" + chinese, u"acc="), chinese.substr(0, 99)) << "11 whole characters";
    // A lone escape, and a broken one, count as they stand.
    const std::u16string escapes = std::u16string(97, u'b') + u"%41";
    // The escape '%41' would run from unit 98 to unit 100, so it is dropped whole and 97 units
    // remain. '%4x' is not a well-formed escape, so its units are cut one by one at 99.
    EXPECT_EQ(Field(u"x?acc=" + escapes, u"acc="), std::u16string(97, u'b'));
    const std::u16string broken = std::u16string(97, u'b') + u"%4x";
    EXPECT_EQ(Field(u"x?acc=" + broken, u"acc="), broken.substr(0, 99));
    // Odd units go through unchanged.
    const std::u16string odd{u'a', char16_t(0xDC00), u'\t', char16_t(0xFFFF), u'b'};
    EXPECT_EQ(Field(u"x?acc=" + odd + u"&z", u"acc="), odd);
}

// Members are built in declaration order. The dispatch object, its manager, the app and the site
// addresses therefore all exist before the launcher, which is constructed from sites.
class BrowserDialogTest : public test::FrameworkTest {
  protected:
    explicit BrowserDialogTest(SiteAddresses site_addresses = {u"http://127.0.0.1:8631",
                                                               u"http://127.0.0.1:8632"})
        : manager(&dispatch), sites(std::move(site_addresses)) {
        // Registers the manager, and through it the dispatch object, as the framework's control
        // container before the launcher exists. The destructor unregisters it with nullptr.
        AfxEnableControlContainer(&manager);
    }
    ~BrowserDialogTest() override {
        // Nobody owns the game window but its exit command.
        if (auto* game = dynamic_cast<CGameDialog*>(launcher.GameWindow())) {
            game->DestroyWindow();
            delete game;
        }
        // Only a created launcher is destroyed, because FirstNavigationTest's SetUp creates none
        // and its test may stop before doing so.
        if (launcher.GetSafeHwnd() != nullptr) {
            launcher.DestroyWindow();
        }
        AfxEnableControlContainer(nullptr);
    }
    void SetUp() override {
        app.SetCommandLine(u"/opt/q/MicroGameClient", {});
        ASSERT_TRUE(launcher.Create(CMicroGameClientDlg::IDD));
        Pump();
        // After the pump, exactly one web view must exist: the launcher page.
        ASSERT_EQ(backend.WebViews().size(), 1u);
        page = backend.WebViews()[0];
    }

    CImpIDispatch dispatch;
    CCustomOccManager manager;
    CWinApp app;
    const SiteAddresses sites;
    CMicroGameClientDlg launcher{sites, u"MicroGameClient"};
    platform::headless::HeadlessWebView* page = nullptr;
};

TEST_F(BrowserDialogTest, ThePageFillsTheDialogWithTheHostsSettingsAndOpensTheClientPage) {
    EXPECT_EQ(page->geometry, CRect(0, 0, 610, 344));
    EXPECT_FALSE(page->settings.context_menu);
    EXPECT_FALSE(page->settings.scroll_bars);
    EXPECT_EQ(page->settings.document_start_script, CImpIDispatch::PageScript());
    // The AddRef here takes a reference of its own, so a count of 2 means the page took exactly
    // one.
    EXPECT_EQ(dispatch.AddRef(), 2u) << "the page holds one reference";
    ASSERT_EQ(page->loaded.size(), 1u);
    EXPECT_EQ(page->loaded[0], sites.ClientEntryPage());
    EXPECT_EQ(launcher.m_BrowserDlg.m_Browser.View(), page) << "the member took the page over";
}

TEST_F(BrowserDialogTest, TheSettingsAnswerForTheExternalObjectAsItsDispatchDoes) {
    const auto& settings = page->settings;
    ASSERT_TRUE(settings.external_member && settings.external_invoke);
    EXPECT_EQ(settings.external_member(u"xxyyzz"), CImpIDispatch::kDispId);
    EXPECT_EQ(settings.external_member(u"\uFF58xy"), CImpIDispatch::kDispId) << "full width";
    EXPECT_EQ(settings.external_member(u"XXYyzz"), std::nullopt);
    EXPECT_EQ(settings.external_member(u""), std::nullopt);
    EXPECT_EQ(settings.external_invoke(CImpIDispatch::kDispId, true), u"Wibble");
    EXPECT_EQ(settings.external_invoke(CImpIDispatch::kDispId, false), std::nullopt)
        << "a call gives nothing";
    EXPECT_EQ(settings.external_invoke(7, true), std::nullopt);
}

TEST_F(BrowserDialogTest, AddressesThatAreNotGameAddressesLoadInTheLauncherPage) {
    // RequestNavigation returns true when the page may go on. The third address fails to be a game
    // address only because of its upper-case UID.
    EXPECT_TRUE(page->RequestNavigation(u"http://127.0.0.1:8631/news"));
    EXPECT_TRUE(page->RequestNavigation(u"about:blank"));
    EXPECT_TRUE(
        page->RequestNavigation(u"http://127.0.0.1:8631/play?UID=7&token=ab&sid=3&isclient=1"));
    EXPECT_TRUE(launcher.IsWindowVisible());
    EXPECT_EQ(launcher.GameWindow(), nullptr);
}

TEST_F(BrowserDialogTest, AGameAddressOpensTheGameWindowAndPutsTheLauncherAway) {
    const std::u16string address =
        u"http://127.0.0.1:8631/play?uid=7&token=ab&sid=12&acc=tom&isclient=1";
    // Refusing the navigation keeps the launcher page where it was. The game window then opens
    // with a title built from the sid of 12, and its own web view loads the full address and takes
    // focus.
    EXPECT_FALSE(page->RequestNavigation(address));
    EXPECT_EQ(page->current, sites.ClientEntryPage()) << "the launcher page stays where it was";
    auto* game = dynamic_cast<CGameDialog*>(launcher.GameWindow());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_EQ(game->m_Title.GetWindowText(), u"双线12区");
    Pump();
    ASSERT_EQ(backend.WebViews().size(), 2u);
    HeadlessWebView* game_page = backend.WebViews()[1];
    EXPECT_EQ(game_page->loaded, std::vector<std::u16string>{address});
    EXPECT_EQ(backend.focused_web_view, game_page);

    EXPECT_FALSE(launcher.IsWindowVisible());
    CRect r;
    launcher.GetWindowRect(&r);
    // The launcher is hidden and moved to x = -1000, and the browser dialog moves with it to a
    // zero-size rectangle.
    EXPECT_EQ((CPoint{r.left, r.top}), (CPoint{-1000, 0}));
    launcher.m_BrowserDlg.GetWindowRect(&r);
    EXPECT_EQ(r, CRect::FromXywh(-464, 286, 0, 0)) << "the launcher's move took the page along";
    EXPECT_EQ(backend.WebViews()[0], page) << "the launcher page lives on";
}

// A site whose entry page is itself a game address: the hand-off comes with the page's first
// navigation, while the launcher is still making the page's dialog.
class FirstNavigationTest : public BrowserDialogTest {
  protected:
    // The entry page holds all four game words, so the very first navigation is a game address.
    FirstNavigationTest()
        : BrowserDialogTest({u"http://127.0.0.1:8631/play?uid=7&token=ab&sid=12&isclient=1&x=",
                             u"http://127.0.0.1:8632"}) {}
    // The test makes the launcher itself.
    void SetUp() override {}
};

// The first navigation is cancelled on the launcher page and loaded in a new game page. The game
// window that appears during Create must still be recorded in the launcher. The browser dialog
// keeps its zero-size rectangle at -464, 286.
TEST_F(FirstNavigationTest, AGameAddressAsTheFirstNavigationIsHandedOffAndRecorded) {
    app.SetCommandLine(u"/opt/q/MicroGameClient", {});
    ASSERT_TRUE(launcher.Create(CMicroGameClientDlg::IDD));
    Pump();
    ASSERT_EQ(backend.WebViews().size(), 2u) << "the launcher page and the game page";
    page = backend.WebViews()[0];
    EXPECT_EQ(page->cancelled, std::vector<std::u16string>{sites.ClientEntryPage()});
    auto* game = dynamic_cast<CGameDialog*>(launcher.GameWindow());
    ASSERT_NE(game, nullptr) << "the game window is recorded, so the tray and hide reach it";
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_EQ(backend.WebViews()[1]->loaded, std::vector<std::u16string>{sites.ClientEntryPage()});
    EXPECT_FALSE(launcher.IsWindowVisible());
    CRect dialog;
    launcher.m_BrowserDlg.GetWindowRect(&dialog);
    EXPECT_EQ(dialog, CRect(-464, 286, -464, 286)) << "not put back over the launcher's panel";
}

// Each case creates a second launcher and calls OnBeforeNavigate2 directly, which must set cancel.
// The game window's m_szServerId and m_szAccount then hold the first value of each key, or empty
// when the key is missing, and a 99-unit sid fits whole. Both windows are destroyed at the end of
// each case, because nothing else would do it.
TEST_F(BrowserDialogTest, TheServerIdAndAccountComeFromTheFirstOfEachKey) {
    const std::u16string id99(99, u'7');
    const struct {
        std::u16string query;
        std::u16string server_id;
        std::u16string account;
    } cases[] = {
        {u"acc=tom&isclient=1&sid=12&uid=7&token=ab", u"12", u"tom"},
        {u"uid=7&token=ab&sid=12&isclient=1", u"12", u""},
        {u"uid=7&xsid=5&token=ab&sid=7&acc=tom&isclient=1", u"5", u"tom"},
        {u"uid=7&token=ab&sid=&acc=tom&isclient=1", u"", u"tom"},
        {u"uid=7&token=ab&isclient=1&sid=1&acc=tom#top", u"1", u"tom#top"},
        {u"uid=7&token=ab&isclient=1&sid=" + id99, id99, u""},
    };
    for (const auto& c : cases) {
        CMicroGameClientDlg other{sites, u"MicroGameClient"};
        ASSERT_TRUE(other.Create(CMicroGameClientDlg::IDD));
        Pump();
        bool cancel = false;
        other.m_BrowserDlg.OnBeforeNavigate2(u"http://127.0.0.1:8631/play?" + c.query, &cancel);
        EXPECT_TRUE(cancel);
        auto* game = dynamic_cast<CGameDialog*>(other.GameWindow());
        ASSERT_NE(game, nullptr) << base::ToUtf8(c.query);
        EXPECT_EQ(std::u16string(game->m_szServerId), c.server_id) << base::ToUtf8(c.query);
        EXPECT_EQ(std::u16string(game->m_szAccount), c.account) << base::ToUtf8(c.query);
        game->DestroyWindow();
        delete game;
        other.DestroyWindow();
    }
}

// ToggleGameVisibility hides the game window. A second game address must then only focus the
// existing window: it must not show it, open another web view or reload its page. The last toggle
// restores the shared state that game::IsGameVisible reports.
TEST_F(BrowserDialogTest, ALaterGameAddressOnlyFocusesTheGameWindowEvenWhenHidden) {
    const std::u16string address = u"http://127.0.0.1:8631/play?uid=7&token=ab&sid=1&isclient=1";
    EXPECT_FALSE(page->RequestNavigation(address));
    CWnd* game = launcher.GameWindow();
    ASSERT_NE(game, nullptr);
    game::ToggleGameVisibility(*game);
    ASSERT_FALSE(game->IsWindowVisible());
    EXPECT_FALSE(
        page->RequestNavigation(u"http://127.0.0.1:8631/play?uid=8&token=c&sid=2&isclient=1"));
    Pump();
    EXPECT_EQ(launcher.GameWindow(), game);
    EXPECT_FALSE(game->IsWindowVisible()) << "a hidden game window stays hidden";
    EXPECT_EQ(backend.WebViews().size(), 2u) << "no second game window";
    EXPECT_EQ(backend.WebViews()[1]->loaded.size(), 1u) << "the game page stays";
    game::ToggleGameVisibility(*game);
}

// The exit question is asked while the tray still reports clicks: a click then waits in the
// queue behind the answer and reaches the launcher after the game window has deleted itself.
TEST_F(BrowserDialogTest, ATrayClickQueuedBehindTheExitLeavesTheDeletedGameWindowAlone) {
    EXPECT_FALSE(
        page->RequestNavigation(u"http://127.0.0.1:8631/play?uid=7&token=ab&sid=1&isclient=1"));
    auto* game = dynamic_cast<CGameDialog*>(launcher.GameWindow());
    ASSERT_NE(game, nullptr);
    const HWND game_hwnd = game->m_hWnd;
    CRect exit_button;
    game->Button(CommandId(GameCommand::Exit))->GetWindowRect(&exit_button);
    ASSERT_EQ(backend.Trays().size(), 1u);

    // The Yes answer is queued before the click, so the exit question is answered as soon as it is
    // asked. The tray press is queued after the exit click, and the single Pump runs both in that
    // order.
    backend.AnswerMessageBoxes({platform::MessageBoxAnswer::Yes});
    backend.Click(
        {(exit_button.left + exit_button.right) / 2, (exit_button.top + exit_button.bottom) / 2});
    backend.ClickTray(0, platform::MouseEvent::Kind::Press, platform::MouseButton::Left);
    Pump();

    ASSERT_EQ(backend.MessageBoxes().size(), 1u) << "the exit button was not reached";
    EXPECT_EQ(backend.MessageBoxes()[0].text, u"此操作将退出游戏，确定此次操作？");
    // After Yes, the game window is destroyed and deletes itself and the launcher forgets it. The
    // queued tray click then finds no game window and leaves visibility as it was, and the program
    // is asked to quit.
    EXPECT_FALSE(IsWindow(game_hwnd)) << "Yes did not end the game window";
    EXPECT_EQ(launcher.GameWindow(), nullptr) << "the launcher still offers the ended window";
    EXPECT_TRUE(game::IsGameVisible()) << "the tray click toggled a window that is gone";
    MSG msg;
    // GetMessage returns false only for WM_QUIT, which msg then carries.
    EXPECT_FALSE(ui::Framework::Get().Queue().GetMessage(&msg)) << "the quit message was lost";
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(BrowserDialogTest, NewWindowsOpenInTheDefaultBrowserAndThePageStays) {
    const std::u16string news = u"http://127.0.0.1:8631/news";
    // A game address asked for in a new window is the player's to open where they like.
    const std::u16string game = u"http://127.0.0.1:8631/play?uid=7&token=ab&sid=3&isclient=1";
    // Every new-window request leaves the page's current address and its cancelled list unchanged.
    // OpenedUris records the addresses handed to the default browser, in order.
    page->RequestNewWindow(news);
    page->RequestNewWindow(game);
    // A blank one is a script's to fill; there is nothing to open.
    page->RequestNewWindow(u"about:blank");
    EXPECT_EQ(backend.OpenedUris(),
              (std::vector<std::string>{base::ToUtf8(news), base::ToUtf8(game)}));
    EXPECT_EQ(page->current, sites.ClientEntryPage());
    EXPECT_TRUE(page->cancelled.empty()) << "a new window is not a navigation of this page";
}

// A site that answers its entry page with an error is not ready: the launcher page says so in
// the program's words and tries again, where the server's own error text would stay for good.
// Other pages show the site's answer as sent.
TEST_F(BrowserDialogTest, AnErrorAnswerForTheEntryPageIsAFailedLoadTriedAgain) {
    const std::u16string entry = sites.ClientEntryPage();
    ASSERT_EQ(page->current, entry);
    page->StartLoad();
    // Answer returns whether the page shows the site's answer. A 500 for the entry page is
    // refused, and the program's own error text naming the status is shown instead.
    EXPECT_FALSE(page->Answer(entry, 500)) << "the server's error page was shown";
    EXPECT_NE(page->html.find("错误 500"), std::string::npos) << page->html;
    // Within 2000 ms of waiting, the entry page is loaded a second time, and a 200 answer is then
    // shown.
    Wait(2000);
    EXPECT_EQ(page->loaded.size(), 2u) << "the entry page was not tried again";
    page->StartLoad();
    EXPECT_TRUE(page->Answer(entry, 200));
    page->FinishLoad();

    const std::u16string news = u"http://127.0.0.1:8631/news";
    ASSERT_TRUE(page->RequestNavigation(news));
    page->StartLoad();
    // A 404 for any page other than the entry page is shown as sent.
    EXPECT_TRUE(page->Answer(news, 404)) << "another page's error answer was refused";
}

// Enter and Escape would close an ordinary dialog. Here the browser dialog stays visible and no
// page is added.
TEST_F(BrowserDialogTest, EnterAndEscapeInTheBrowserDialogCloseNothing) {
    launcher.m_BrowserDlg.SetFocus();
    backend.Key(VK_RETURN, true);
    backend.Key(VK_ESCAPE, true);
    Pump();
    EXPECT_TRUE(launcher.m_BrowserDlg.IsWindowVisible());
    EXPECT_EQ(backend.WebViews().size(), 1u);
}

}  // namespace
