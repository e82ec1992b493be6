#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/RightButtonLatch.h"
#include "platform/WebView.h"
#include "platform/win32/BrowserEvents.h"
#include "platform/win32/BrowserSite.h"
#include "platform/windows/ComPtr.h"
#include "platform/windows/WindowsApi.h"

// After windows.h, included as the platform includes it.
#include <exdisp.h>
#include <ocidl.h>
#include <oleidl.h>

namespace platform::win32 {

// The system's WebBrowser control in a child window of a top-level window, hosted through COM.
// Its thread must have initialised OLE. Pages never open windows of their own: a page asking
// for one has its address reported to the host.
class Win32WebView final : public WebView, private BrowserEvents::Handler {
    struct Key {};  // only Create makes views

  public:
    // Null when the control cannot be made; the window then shows no page.
    static std::unique_ptr<Win32WebView> Create(HWND parent, WebViewSink& sink,
                                                const WebViewSettings& settings);
    Win32WebView(Key, WebViewSink& sink);
    ~Win32WebView() override;
    Win32WebView(const Win32WebView&) = delete;
    Win32WebView& operator=(const Win32WebView&) = delete;

    // Offered every message of the thread before it is translated and dispatched. A message
    // for a view's window (the browser's own windows are inside it) may be renumbered (the
    // right button as the left) or taken as a key of the page's: true when it was taken.
    static bool PreTranslate(MSG& message);

    void SetGeometry(const base::Rect& client_rect) override;
    void Show(bool visible) override;
    void Focus() override;
    void Navigate(std::u16string_view address) override;
    void Reload() override;
    void StopLoading() override;
    void EndPage() override;
    void ShowHtml(std::string_view html, std::u16string_view address) override;
    void SetRightButtonAsLeft(bool enabled) override;
    void SetMuted(bool muted) override;
    std::u16string CurrentAddress() const override;

    // The window the control fills.
    HWND Host() const { return host_; }

  private:
    bool Embed(HWND parent, const WebViewSettings& settings);
    bool Activate(const WebViewSettings& settings);
    bool Listen();
    bool Holds(HWND window) const;
    bool Filter(MSG& message);
    void RenumberRightButton(UINT& message);
    RECT HostClientRect() const;
    // Whether an event's browser object is the control itself, not one of the page's frames.
    bool IsPage(IDispatch* frame) const;
    // Puts the host's own page into the blank document the control has just shown.
    void WriteOwnPage();
    // Zooms the page to the scale of the monitor the window is on, when that is not the zoom
    // it has; the control itself follows only the system's scale.
    void FollowDpi();
    static LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool BeforeNavigate(IDispatch* frame, std::u16string_view address) override;
    void NewWindow(std::u16string_view address, bool user_gesture) override;
    void DocumentComplete(IDispatch* frame) override;
    bool NavigateError(IDispatch* frame, std::u16string_view address, long status) override;

    WebViewSink& sink_;
    HWND host_ = nullptr;
    windows::ComPtr<BrowserSite> site_;
    windows::ComPtr<IOleObject> object_;
    windows::ComPtr<IWebBrowser2> browser_;
    windows::ComPtr<IOleInPlaceObject> in_place_;
    windows::ComPtr<IOleInPlaceActiveObject> active_;
    windows::ComPtr<BrowserEvents> events_;
    windows::ComPtr<IConnectionPoint> events_point_;
    DWORD events_cookie_ = 0;
    std::u16string last_allowed_;
    RightButtonLatch right_button_;
    bool muted_ = false;
    bool loading_ = false;  // the page's load under way, from its navigation to its end
    // The page's zoom in percent; until the host sets one, the control's own for the system's
    // scale.
    long zoom_percent_ = 100;
    // The host's own page: written into a blank document once the control has made one, and
    // shown under the address it stands for.
    std::string own_page_;
    std::u16string own_address_;
    bool showing_own_page_ = false;
};

}  // namespace platform::win32
