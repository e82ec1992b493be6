#include "platform/win32/Win32WebView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win32/BrowserFrame.h"
#include "platform/win32/Bstr.h"
#include "platform/win32/ExternalDispatch.h"
#include "platform/win32/ProcessAudioSession.h"
#include "platform/win32/WindowClass.h"

namespace platform::win32 {

namespace {

using windows::ComPtr;
using windows::QueryCom;
using windows::ShareCom;

// Views are made and destroyed on the user-interface thread only, where the pump asks.
std::vector<Win32WebView*>& LiveViews() {
    static std::vector<Win32WebView*> views;
    return views;
}

// The zoom, in percent, at which a page's CSS pixel is as large as the system's browser makes
// it at this DPI.
long ZoomForDpi(UINT dpi) {
    return MulDiv(100, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

}  // namespace

std::unique_ptr<Win32WebView> Win32WebView::Create(HWND parent, WebViewSink& sink,
                                                   const WebViewSettings& settings) {
    auto view = std::make_unique<Win32WebView>(Key{}, sink);
    if (!view->Embed(parent, settings)) {
        return nullptr;
    }
    return view;
}

Win32WebView::Win32WebView(Key, WebViewSink& sink)
    : sink_(sink), zoom_percent_(ZoomForDpi(GetDpiForSystem())) {
    LiveViews().push_back(this);
}

Win32WebView::~Win32WebView() {
    std::erase(LiveViews(), this);
    // The control may hold the site and the event sink beyond this; they must not reach back.
    if (events_) {
        events_->Detach();
    }
    if (site_) {
        site_->Detach();
    }
    if (events_point_ && events_cookie_ != 0) {
        events_point_->Unadvise(events_cookie_);
    }
    events_point_.reset();
    active_.reset();
    in_place_.reset();
    browser_.reset();
    if (object_) {
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_.reset();
    }
    site_.reset();
    events_.reset();
    // A session's mute outlives the process: the next run would start silent.
    if (muted_) {
        ProcessAudioSession::SetMuted(false);
    }
    if (host_ != nullptr) {
        DestroyWindow(host_);
    }
}

// The host window only holds the control's windows; of all it is told it answers only a change
// of its monitor's scale.
LRESULT CALLBACK Win32WebView::HostProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    // Sent to every child of a top-level window once it has moved to a monitor of another DPI.
    if (message == WM_DPICHANGED_AFTERPARENT) {
        for (Win32WebView* view : LiveViews()) {
            if (view->host_ == window) {
                view->FollowDpi();
            }
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Win32WebView::Embed(HWND parent, const WebViewSettings& settings) {
    static const wchar_t* const host_class =
        WindowClass::Register(L"MicroClientWebHost", &Win32WebView::HostProcedure);
    host_ = CreateWindowExW(0, host_class, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                            0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (host_ == nullptr) {
        return false;
    }
    IOleObject* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IOleObject), reinterpret_cast<void**>(&object)))) {
        return false;
    }
    object_.reset(object);
    return Activate(settings) && Listen();
}

bool Win32WebView::Activate(const WebViewSettings& settings) {
    ComPtr<BrowserFrame> frame = MakeComObject<BrowserFrame>(GetAncestor(host_, GA_ROOT));
    site_ = MakeComObject<BrowserSite>(host_, std::move(frame), settings,
                                       MakeComObject<ExternalDispatch>(settings), sink_);
    if (FAILED(object_->SetClientSite(site_.get()))) {
        return false;
    }
    OleSetContainedObject(object_.get(), TRUE);
    RECT area = HostClientRect();
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.get(), 0, host_, &area))) {
        return false;
    }
    browser_ = QueryCom<IWebBrowser2>(object_.get());
    in_place_ = QueryCom<IOleInPlaceObject>(object_.get());
    active_ = QueryCom<IOleInPlaceActiveObject>(object_.get());
    if (!browser_ || !in_place_) {
        return false;
    }
    // No dialog of the control's own reaches the player: a page's script error included.
    browser_->put_Silent(VARIANT_TRUE);
    return true;
}

void Win32WebView::FollowDpi() {
    const long wanted = ZoomForDpi(GetDpiForWindow(host_));
    if (wanted == zoom_percent_ || !browser_) {
        return;
    }
    VARIANT zoom;
    VariantInit(&zoom);
    V_VT(&zoom) = VT_I4;
    V_I4(&zoom) = wanted;
    // Refused while the control has no document yet; the next page's end tries again.
    if (SUCCEEDED(browser_->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &zoom,
                                   nullptr))) {
        zoom_percent_ = wanted;
    }
}

bool Win32WebView::Listen() {
    const ComPtr<IConnectionPointContainer> points =
        QueryCom<IConnectionPointContainer>(object_.get());
    IConnectionPoint* point = nullptr;
    if (!points || FAILED(points->FindConnectionPoint(__uuidof(DWebBrowserEvents2), &point))) {
        return false;
    }
    events_point_.reset(point);
    events_ = MakeComObject<BrowserEvents>(static_cast<BrowserEvents::Handler&>(*this));
    if (FAILED(events_point_->Advise(static_cast<DWebBrowserEvents2*>(events_.get()),
                                     &events_cookie_))) {
        events_cookie_ = 0;
        return false;
    }
    return true;
}

RECT Win32WebView::HostClientRect() const {
    RECT area{};
    GetClientRect(host_, &area);
    return area;
}

void Win32WebView::SetGeometry(const base::Rect& client_rect) {
    MoveWindow(host_, client_rect.left, client_rect.top, std::max(client_rect.Width(), 0),
               std::max(client_rect.Height(), 0), TRUE);
    RECT area = HostClientRect();
    in_place_->SetObjectRects(&area, &area);
}

void Win32WebView::Show(bool visible) {
    ShowWindow(host_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32WebView::Focus() {
    RECT area = HostClientRect();
    object_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_.get(), 0, host_, &area);
    HWND control = nullptr;
    if (FAILED(in_place_->GetWindow(&control)) || control == nullptr) {
        control = host_;
    }
    SetFocus(control);
}

void Win32WebView::Navigate(std::u16string_view address) {
    const Bstr text = MakeBstr(address);
    VARIANT url;
    VariantInit(&url);
    V_VT(&url) = VT_BSTR;
    V_BSTR(&url) = text.get();
    VARIANT none;
    VariantInit(&none);
    // The host may drop this view while it answers the navigation it starts.
    const ComPtr<IWebBrowser2> browser = ShareCom(browser_.get());
    browser->Navigate2(&url, &none, &none, &none, &none);
}

void Win32WebView::Reload() {
    // The control would reload the blank document the host's own page was written into.
    if (showing_own_page_) {
        Navigate(own_address_);
        return;
    }
    const ComPtr<IWebBrowser2> browser = ShareCom(browser_.get());
    browser->Refresh();
}

void Win32WebView::EndPage() {
    // The page runs in this process: nothing of it can be ended on its own.
    Reload();
}

void Win32WebView::StopLoading() {
    const ComPtr<IWebBrowser2> browser = ShareCom(browser_.get());
    browser->Stop();
    // The control reports no end of a stopped load.
    if (std::exchange(loading_, false)) {
        sink_.OnLoadFailed(last_allowed_, true);
    }
}

void Win32WebView::ShowHtml(std::string_view html, std::u16string_view address) {
    loading_ = false;
    own_page_ = html;
    own_address_ = address;
    showing_own_page_ = true;
    // The control takes markup only into a document it has made: a blank one first.
    Navigate(u"about:blank");
}

void Win32WebView::WriteOwnPage() {
    const std::string page = std::exchange(own_page_, std::string());
    IDispatch* document = nullptr;
    if (FAILED(browser_->get_Document(&document)) || document == nullptr) {
        return;
    }
    const ComPtr<IDispatch> owned(document);
    const ComPtr<IPersistStreamInit> persist = QueryCom<IPersistStreamInit>(document);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, page.size());
    if (!persist || memory == nullptr) {
        if (memory != nullptr) {
            GlobalFree(memory);
        }
        return;
    }
    std::copy(page.begin(), page.end(), static_cast<char*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return;
    }
    const ComPtr<IStream> owned_stream(stream);
    if (SUCCEEDED(persist->InitNew())) {
        persist->Load(stream);
    }
}

void Win32WebView::SetRightButtonAsLeft(bool enabled) {
    right_button_.SetEnabled(enabled);
}

void Win32WebView::SetMuted(bool muted) {
    // The session is left alone until there is something to change: opening the audio
    // device costs time, and on a machine without one the sound system complains.
    if (muted == muted_) {
        return;
    }
    muted_ = muted;
    ProcessAudioSession::SetMuted(muted);
}

std::u16string Win32WebView::CurrentAddress() const {
    if (showing_own_page_) {
        return own_address_;
    }
    BSTR location = nullptr;
    if (SUCCEEDED(browser_->get_LocationURL(&location))) {
        const Bstr owned(location);
        std::u16string address = FromBstr(location);
        if (!address.empty()) {
            return address;
        }
    }
    return last_allowed_;
}

bool Win32WebView::PreTranslate(MSG& message) {
    for (Win32WebView* view : LiveViews()) {
        if (view->Holds(message.hwnd)) {
            return view->Filter(message);
        }
    }
    return false;
}

bool Win32WebView::Holds(HWND window) const {
    return window != nullptr && host_ != nullptr && (window == host_ || IsChild(host_, window));
}

bool Win32WebView::Filter(MSG& message) {
    switch (message.message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            sink_.OnPlayerInput();
            break;
        default:
            break;
    }
    RenumberRightButton(message.message);
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !active_) {
        return false;
    }
    // A key may run a page's script, and the host may drop this view meanwhile.
    const ComPtr<IOleInPlaceActiveObject> active = ShareCom(active_.get());
    return active->TranslateAccelerator(&message) == S_OK;
}

void Win32WebView::RenumberRightButton(UINT& message) {
    if (message == WM_RBUTTONDOWN && right_button_.Press()) {
        message = WM_LBUTTONDOWN;
    } else if (message == WM_RBUTTONUP && right_button_.Release()) {
        message = WM_LBUTTONUP;
    }
}

bool Win32WebView::IsPage(IDispatch* frame) const {
    if (frame == nullptr || !browser_) {
        return false;
    }
    // COM objects are the same when their IUnknowns are.
    const ComPtr<IUnknown> event_object = QueryCom<IUnknown>(frame);
    const ComPtr<IUnknown> control = QueryCom<IUnknown>(browser_.get());
    return event_object && event_object.get() == control.get();
}

bool Win32WebView::BeforeNavigate(IDispatch* frame, std::u16string_view address) {
    const bool page = IsPage(frame);
    // The blank document the host's own page goes into is no navigation of the host's.
    if (page && !own_page_.empty() && address == u"about:blank") {
        return false;
    }
    if (sink_.OnBeforeNavigate(address)) {
        return true;  // the host may have dropped this view meanwhile: nothing more here
    }
    if (page) {
        last_allowed_ = address;
        own_page_.clear();
        showing_own_page_ = false;
        loading_ = true;
        sink_.OnLoadStarted();
    }
    return false;
}

void Win32WebView::NewWindow(std::u16string_view address, bool user_gesture) {
    sink_.OnNewWindow(address, user_gesture);
}

void Win32WebView::DocumentComplete(IDispatch* frame) {
    if (!IsPage(frame)) {
        return;
    }
    if (!own_page_.empty()) {
        WriteOwnPage();
        return;
    }
    FollowDpi();
    if (std::exchange(loading_, false)) {
        sink_.OnLoadFinished();
    }
}

bool Win32WebView::NavigateError(IDispatch* frame, std::u16string_view address, long status) {
    // Frames fail alone.
    if (!IsPage(frame) || !own_page_.empty()) {
        return false;
    }
    const std::u16string failed = address.empty() ? last_allowed_ : std::u16string(address);
    // An HTTP status is the site's answer, whose page shows unless the host refuses an error
    // one; the load then stops.
    constexpr long kFirstErrorStatus = 400;
    constexpr long kLastHttpStatus = 599;
    if (status >= 0 && status <= kLastHttpStatus) {
        if (status < kFirstErrorStatus || !sink_.OnErrorStatus(failed, static_cast<int>(status))) {
            return false;
        }
        loading_ = false;
        return sink_.OnLoadFailed(failed, true);
    }
    // Only the network's failures (urlmon's INET_E_* codes, of its own facility) say the site
    // did not answer; other codes are the control's own trouble with what it got, which trying
    // again would not mend.
    constexpr unsigned long kFacilityMask = 0xFFFF0000;
    constexpr unsigned long kInternetErrors = 0x800C0000;
    if ((static_cast<unsigned long>(status) & kFacilityMask) != kInternetErrors) {
        return false;
    }
    loading_ = false;
    return sink_.OnLoadFailed(failed, status == INET_E_TERMINATED_BIND);
}

}  // namespace platform::win32
