#include "platform/win32/BrowserSite.h"

#include <utility>

namespace platform::win32 {
namespace {

// The command group in which the control asks its host about its own dialogs: the headers'
// CGID_DocHostCommandHandler, which no import library defines.
constexpr GUID kDocHostCommands = {
    0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

}  // namespace

BrowserSite::BrowserSite(HWND host, windows::ComPtr<BrowserFrame> frame,
                         const WebViewSettings& settings, windows::ComPtr<IDispatch> external,
                         WebViewSink& sink)
    : host_(host),
      frame_(std::move(frame)),
      context_menu_(settings.context_menu),
      scroll_bars_(settings.scroll_bars),
      external_(std::move(external)),
      sink_(&sink) {}

HRESULT BrowserSite::QueryInterface(REFIID iid, void** out) {
    auto* in_place = static_cast<IOleInPlaceSite*>(this);
    return Answer(iid, out,
                  {{__uuidof(IUnknown), static_cast<IOleClientSite*>(this)},
                   {__uuidof(IOleClientSite), static_cast<IOleClientSite*>(this)},
                   {__uuidof(IOleWindow), in_place},
                   {__uuidof(IOleInPlaceSite), in_place},
                   {__uuidof(IDocHostUIHandler), static_cast<IDocHostUIHandler*>(this)},
                   {__uuidof(IOleCommandTarget), static_cast<IOleCommandTarget*>(this)}});
}

// IOleClientSite: the control is never saved and lives in no document of the host's.

HRESULT BrowserSite::SaveObject() {
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker != nullptr) {
        *moniker = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetContainer(IOleContainer** container) {
    if (container != nullptr) {
        *container = nullptr;
    }
    return E_NOINTERFACE;
}

HRESULT BrowserSite::ShowObject() {
    return S_OK;
}

HRESULT BrowserSite::OnShowWindow(WINBOOL) {
    return S_OK;
}

HRESULT BrowserSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

// IOleInPlaceSite: the control fills the host window, which the view places.

HRESULT BrowserSite::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = host_;
    return S_OK;
}

HRESULT BrowserSite::ContextSensitiveHelp(WINBOOL) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::CanInPlaceActivate() {
    return S_OK;
}

HRESULT BrowserSite::OnInPlaceActivate() {
    return S_OK;
}

HRESULT BrowserSite::OnUIActivate() {
    if (sink_ != nullptr) {
        sink_->OnWebViewFocus();
    }
    return S_OK;
}

HRESULT BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                      LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
    if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr ||
        info == nullptr) {
        return E_POINTER;
    }
    *frame = windows::ShareCom(frame_.get()).release();
    *document = nullptr;  // the frame is the only user-interface window
    GetClientRect(host_, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    frame_->GetWindow(&info->hwndFrame);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT BrowserSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::OnUIDeactivate(WINBOOL) {
    return S_OK;
}

HRESULT BrowserSite::OnInPlaceDeactivate() {
    return S_OK;
}

HRESULT BrowserSite::DiscardUndoState() {
    return S_OK;
}

HRESULT BrowserSite::DeactivateAndUndo() {
    return S_OK;
}

// The control's place is the host window's; it does not choose one of its own.
HRESULT BrowserSite::OnPosRectChange(LPCRECT) {
    return S_OK;
}

// IDocHostUIHandler

HRESULT BrowserSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
    return context_menu_ ? S_FALSE : S_OK;  // S_OK: the host showed it, that is, none
}

HRESULT BrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    // DPI-aware: pages are laid out in CSS pixels scaled to the system's DPI, as the system's
    // browser shows them, rather than in physical pixels.
    info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_THEME | DOCHOSTUIFLAG_DPI_AWARE;
    if (!scroll_bars_) {
        info->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
    }
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT BrowserSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                            IOleInPlaceUIWindow*) {
    return S_OK;  // the browser shows none of its menus or toolbars
}

HRESULT BrowserSite::HideUI() {
    return S_OK;
}

HRESULT BrowserSite::UpdateUI() {
    return S_OK;
}

HRESULT BrowserSite::EnableModeless(WINBOOL) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::OnDocWindowActivate(WINBOOL) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::OnFrameWindowActivate(WINBOOL) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::TranslateAccelerator(LPMSG, const GUID*, DWORD) {
    return S_FALSE;  // every key is left to the browser's own handling
}

HRESULT BrowserSite::GetOptionKeyPath(LPOLESTR*, DWORD) {
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetDropTarget(IDropTarget*, IDropTarget** replaced) {
    if (replaced != nullptr) {
        *replaced = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetExternal(IDispatch** external) {
    if (external == nullptr) {
        return E_POINTER;
    }
    *external = windows::ShareCom(external_.get()).release();
    return *external != nullptr ? S_OK : S_FALSE;
}

HRESULT BrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
    if (translated != nullptr) {
        *translated = nullptr;
    }
    return S_FALSE;  // addresses are used unchanged
}

HRESULT BrowserSite::FilterDataObject(IDataObject*, IDataObject** filtered) {
    if (filtered != nullptr) {
        *filtered = nullptr;
    }
    return S_FALSE;
}

// IOleCommandTarget: of all the commands the control routes to its host, only its script
// error dialog is answered; every other command keeps the control's own handling.

HRESULT BrowserSite::QueryStatus(const GUID* group, ULONG, OLECMD*, OLECMDTEXT*) {
    if (group == nullptr || !IsEqualGUID(*group, kDocHostCommands)) {
        return OLECMDERR_E_UNKNOWNGROUP;
    }
    return OLECMDERR_E_NOTSUPPORTED;
}

HRESULT BrowserSite::Exec(const GUID* group, DWORD command, DWORD, VARIANT*, VARIANT* out) {
    if (group == nullptr || !IsEqualGUID(*group, kDocHostCommands)) {
        return OLECMDERR_E_UNKNOWNGROUP;
    }
    if (command != OLECMDID_SHOWSCRIPTERROR) {
        return OLECMDERR_E_NOTSUPPORTED;
    }
    // Handled: no dialog. The page's other scripts go on running, as a page that failed in
    // one handler still mostly works.
    if (out != nullptr) {
        V_VT(out) = VT_BOOL;
        V_BOOL(out) = VARIANT_TRUE;
    }
    return S_OK;
}

}  // namespace platform::win32
