#include "platform/win32/BrowserFrame.h"

namespace platform::win32 {

HRESULT BrowserFrame::QueryInterface(REFIID iid, void** out) {
    auto* frame = static_cast<IOleInPlaceFrame*>(this);
    return Answer(iid, out,
                  {{__uuidof(IUnknown), frame},
                   {__uuidof(IOleWindow), frame},
                   {__uuidof(IOleInPlaceUIWindow), frame},
                   {__uuidof(IOleInPlaceFrame), frame}});
}

HRESULT BrowserFrame::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = window_;
    return S_OK;
}

HRESULT BrowserFrame::ContextSensitiveHelp(WINBOOL) {
    return E_NOTIMPL;
}

// No room is given for toolbars: the control keeps to its own rectangle.
HRESULT BrowserFrame::GetBorder(LPRECT) {
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT BrowserFrame::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT BrowserFrame::SetBorderSpace(LPCBORDERWIDTHS) {
    return OLE_E_INVALIDRECT;
}

// The view asks the control for its active object when it needs one, for keys.
HRESULT BrowserFrame::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) {
    return S_OK;
}

HRESULT BrowserFrame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) {
    return E_NOTIMPL;
}

HRESULT BrowserFrame::SetMenu(HMENU, HOLEMENU, HWND) {
    return S_OK;
}

HRESULT BrowserFrame::RemoveMenus(HMENU) {
    return E_NOTIMPL;
}

HRESULT BrowserFrame::SetStatusText(LPCOLESTR) {
    return S_OK;
}

HRESULT BrowserFrame::EnableModeless(WINBOOL) {
    return S_OK;
}

// The frame has no accelerators of its own.
HRESULT BrowserFrame::TranslateAccelerator(LPMSG, WORD) {
    return S_FALSE;
}

}  // namespace platform::win32
