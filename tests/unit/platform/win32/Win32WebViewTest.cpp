/*
 * Tests how the Win32 web view pre-translates messages, how it releases what the host gave the
 * control, and what it reports to its sink about navigations. The fixture starts OLE and creates a
 * hidden top-level window. It puts two views in that window, both reporting to one Sink, and adds
 * a child window inside the first view's host. Each test drives the views and then checks either
 * the message that PreTranslate hands back or what the Sink recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Win32WebView.h"

namespace {

using platform::win32::Win32WebView;

struct OleScope {
    // OLE is uninitialized only when this call succeeded, and SUCCEEDED also covers S_FALSE, the
    // already-initialized case that still needs its matching OleUninitialize.
    OleScope() : result(OleInitialize(nullptr)) {}
    ~OleScope() {
        if (SUCCEEDED(result)) {
            OleUninitialize();
        }
    }
    // Copying is deleted so that no second object can call OleUninitialize a second time for the
    // same initialization.
    OleScope(const OleScope&) = delete;
    OleScope& operator=(const OleScope&) = delete;
    HRESULT result;
};

// unique_ptr never calls its deleter on a null handle, so a failed CreateWindowExW just gives an
// empty Window, which the fixture's ASSERT_TRUE checks.
struct WindowDestroy {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroy>;

Window MakeWindow(HWND parent) {
    // WS_CHILD needs a parent, so a window without one is made a popup. Without WS_VISIBLE, none
    // of these 50x50 windows is ever shown.
    const DWORD style = parent != nullptr ? WS_CHILD : WS_POPUP;
    return Window(CreateWindowExW(0, L"STATIC", L"", style, 0, 0, 50, 50, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
}

// Records every navigation the control asks about, every load start and every failure, so tests
// can check them once the view call returns.
class Sink final : public platform::WebViewSink {
  public:
    bool OnBeforeNavigate(std::u16string_view address) override {
        asked.emplace_back(address);
        return !allow;  // nothing loads unless a test says so: the tests have no site
    }
    void OnNewWindow(std::u16string_view, bool) override {}
    void OnLoadStarted() override { ++started; }
    bool OnLoadFailed(std::u16string_view address, bool cancelled) override {
        failed.push_back({std::u16string(address), cancelled});
        return false;
    }
    bool allow = false;
    int started = 0;
    std::vector<std::u16string> asked;
    std::vector<std::pair<std::u16string, bool>> failed;
};

// Two views in one top-level window, and a window of the view's own: the browser's windows
// live inside a view's host like it.
class Win32WebViewTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(ole_.result));
        ASSERT_TRUE(top_level_);
        // Both views report to the same sink_, so their reports go into the same vectors.
        view_ = Win32WebView::Create(top_level_.get(), sink_, platform::WebViewSettings{});
        other_view_ = Win32WebView::Create(top_level_.get(), sink_, platform::WebViewSettings{});
        ASSERT_TRUE(view_ && other_view_) << "the WebBrowser control could not be hosted";
        // inner_ stands for the browser's own windows, which live inside a view's host.
        inner_ = MakeWindow(view_->Host());
        ASSERT_TRUE(inner_);
    }

    // The message the pump dispatches after offering it to the views, and whether it was taken.
    static UINT Pass(HWND window, UINT message) {
        // The fields in order are hwnd, message, wParam, lParam, time and pt. The same
        // right-button flag and point (10, 20) are used every time, so any change to them would
        // show up.
        MSG msg{window, message, MK_RBUTTON, MAKELPARAM(10, 20), 0, {}};
        EXPECT_FALSE(Win32WebView::PreTranslate(msg)) << "a mouse message is never taken";
        EXPECT_EQ(msg.hwnd, window);
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(MK_RBUTTON)) << "parameters stay";
        EXPECT_EQ(msg.lParam, MAKELPARAM(10, 20));
        return msg.message;
    }

    // Members are destroyed in reverse order. inner_ goes first, then both views, then sink_, the
    // windows, and OLE last, so no view outlives OLE or the sink it reports to.
    OleScope ole_;
    Window top_level_ = MakeWindow(nullptr);
    Window unrelated_ = MakeWindow(nullptr);
    Sink sink_;
    std::unique_ptr<Win32WebView> view_;
    std::unique_ptr<Win32WebView> other_view_;
    Window inner_;
};

TEST_F(Win32WebViewTest, RightButtonBecomesTheLeftOnlyForTheEnabledViewsWindows) {
    // Only view_ is enabled, so other_view_ shows that the setting is per view and not global.
    view_->SetRightButtonAsLeft(true);
    struct Case {
        const char* where;
        HWND window;
        UINT message;
        UINT passed;
    };
    // Only right down and right up inside the enabled view are renumbered. A double click, a left
    // press and a move pass unchanged, and so does every message to the other view, the top-level
    // window, an unrelated window or a null window.
    const Case cases[] = {
        {"the host", view_->Host(), WM_RBUTTONDOWN, WM_LBUTTONDOWN},
        {"the host", view_->Host(), WM_RBUTTONUP, WM_LBUTTONUP},
        {"a window inside", inner_.get(), WM_RBUTTONDOWN, WM_LBUTTONDOWN},
        {"a window inside", inner_.get(), WM_RBUTTONUP, WM_LBUTTONUP},
        {"a window inside", inner_.get(), WM_RBUTTONDBLCLK, WM_RBUTTONDBLCLK},
        {"a window inside", inner_.get(), WM_LBUTTONDOWN, WM_LBUTTONDOWN},
        {"a window inside", inner_.get(), WM_MOUSEMOVE, WM_MOUSEMOVE},
        {"the other view", other_view_->Host(), WM_RBUTTONDOWN, WM_RBUTTONDOWN},
        {"the other view", other_view_->Host(), WM_RBUTTONUP, WM_RBUTTONUP},
        {"the top-level window", top_level_.get(), WM_RBUTTONDOWN, WM_RBUTTONDOWN},
        {"an unrelated window", unrelated_.get(), WM_RBUTTONDOWN, WM_RBUTTONDOWN},
        {"no window", nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pass(c.window, c.message), c.passed) << c.where << ", message " << c.message;
    }
}

TEST_F(Win32WebViewTest, ARenumberedPressEndsAsTheLeftButtonWhateverTheSettingIsBy) {
    // The setting starts off, so a right press inside the view is passed through unchanged.
    EXPECT_EQ(Pass(inner_.get(), WM_RBUTTONDOWN), static_cast<UINT>(WM_RBUTTONDOWN)) << "off";
    EXPECT_EQ(Pass(inner_.get(), WM_RBUTTONUP), static_cast<UINT>(WM_RBUTTONUP)) << "off";

    view_->SetRightButtonAsLeft(true);
    EXPECT_EQ(Pass(inner_.get(), WM_RBUTTONDOWN), static_cast<UINT>(WM_LBUTTONDOWN));
    view_->SetRightButtonAsLeft(false);
    // The view remembers that the press was renumbered, so its release also becomes WM_LBUTTONUP
    // even though the setting is now off. This keeps the down and up pair matched.
    EXPECT_EQ(Pass(inner_.get(), WM_RBUTTONUP), static_cast<UINT>(WM_LBUTTONUP))
        << "the release of a renumbered press";
    EXPECT_EQ(Pass(inner_.get(), WM_RBUTTONDOWN), static_cast<UINT>(WM_RBUTTONDOWN));

    // A release whose press was not renumbered stays the right button's.
    view_->SetRightButtonAsLeft(true);
    // The press before this release was passed as the right button, so the release stays
    // right-button too, even with the setting back on.
    EXPECT_EQ(Pass(inner_.get(), WM_RBUTTONUP), static_cast<UINT>(WM_RBUTTONUP));
}

TEST_F(Win32WebViewTest, KeysOfOtherWindowsAreNotTaken) {
    for (HWND window : {top_level_.get(), unrelated_.get()}) {
        // A Tab key-down to a window outside any view must come back untaken and unchanged.
        MSG msg{window, WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_FALSE(Win32WebView::PreTranslate(msg));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    }
}

TEST_F(Win32WebViewTest, AGoneViewsWindowsAreNoLongerItsOwn) {
    view_->SetRightButtonAsLeft(true);
    const HWND host = view_->Host();
    // inner_ is a child of the host, so it is destroyed first. Destroying the host first would
    // also destroy the child and leave inner_ holding a dead handle.
    inner_.reset();
    view_.reset();
    EXPECT_FALSE(IsWindow(host)) << "the host window goes with its view";
    // A window that takes the old handle's place must not be mistaken for the view's.
    const Window later = MakeWindow(top_level_.get());
    // The view is gone, so no window may be treated as its own any more. This holds even if the
    // new child reuses the old host's handle value.
    EXPECT_EQ(Pass(later.get(), WM_RBUTTONDOWN), static_cast<UINT>(WM_RBUTTONDOWN));
}

TEST_F(Win32WebViewTest, TheControlLetsGoOfTheHostsObjectsWithTheView) {
    auto token = std::make_shared<int>(0);
    std::unique_ptr<Win32WebView> view;
    {
        platform::WebViewSettings settings;
        // The lambda holds its own copy of token, so each copy of the callback raises use_count.
        settings.external_member = [token](std::u16string_view) { return std::optional<long>(); };
        view = Win32WebView::Create(top_level_.get(), sink_, settings);
    }
    ASSERT_TRUE(view);
    EXPECT_GT(token.use_count(), 1);
    view.reset();
    EXPECT_EQ(token.use_count(), 1) << "the site or its external object outlived the view";
}

TEST_F(Win32WebViewTest, ACancelledNavigationIsAskedWithItsAddressAndDoesNotBecomeCurrent) {
    const std::u16string address = u"http://127.0.0.1:9/play?uid=1&token=t&sid=12&isclient=1";
    // Navigate returns only after the sink has answered, since no message loop runs in this test.
    // With allow false, the sink cancels the navigation.
    view_->Navigate(address);
    // The control asks before it starts; the host's answer cannot wait for the loop.
    EXPECT_EQ(sink_.asked, std::vector<std::u16string>{address});
    EXPECT_NE(view_->CurrentAddress(), address);
}

// The host's own page goes into a blank document the control makes first; that is no
// navigation of the host's, and the page stands for the address the host gave.
TEST_F(Win32WebViewTest, TheHostsOwnPageKeepsItsAddressAndAsksNothing) {
    const std::u16string address = u"http://127.0.0.1:9/client";
    // Loading the host's own HTML triggers no OnBeforeNavigate and no OnLoadStarted, yet
    // CurrentAddress reports the address passed in.
    view_->ShowHtml("<p>own</p>", address);
    EXPECT_TRUE(sink_.asked.empty()) << "the blank document was put to the host";
    EXPECT_EQ(sink_.started, 0);
    EXPECT_EQ(view_->CurrentAddress(), address);
}

// The control says nothing when a load is stopped; the view reports it as engines do.
TEST_F(Win32WebViewTest, AStoppedLoadIsReportedAsACancelledFailureOnce) {
    const std::u16string address = u"http://127.0.0.1:9/client";
    // With allow true the navigation goes ahead, and the load start is reported before Navigate
    // returns.
    sink_.allow = true;
    view_->Navigate(address);
    ASSERT_EQ(sink_.started, 1) << "the page's load was not reported started";
    view_->StopLoading();
    // The second stop must add nothing: exactly one failure, for the address, marked cancelled.
    view_->StopLoading();
    EXPECT_EQ(sink_.failed, (std::vector<std::pair<std::u16string, bool>>{{address, true}}));
}

}  // namespace
