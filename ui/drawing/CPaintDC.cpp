/*
 * CPaintDC takes the window's invalid area as its clip. It then clears the invalid area and the
 * erase flag and, when an erase was pending, sends WM_ERASEBKGND with itself as the DC.
 */
#include "ui/drawing/CPaintDC.h"

#include "ui/window/CWnd.h"
#include "ui/window/WindowState.h"

namespace {

std::optional<CRect> PaintArea(CWnd* wnd) {
    if (wnd == nullptr || wnd->m_hWnd == nullptr) {
        return std::nullopt;
    }
    return wnd->m_hWnd->invalid;
}

}  // namespace

CPaintDC::CPaintDC(CWnd* wnd) : CDC(wnd != nullptr ? wnd->m_hWnd : nullptr, PaintArea(wnd)) {
    if (wnd == nullptr || wnd->m_hWnd == nullptr) {
        return;
    }
    const bool erase = wnd->m_hWnd->erase;
    wnd->m_hWnd->invalid = {};
    wnd->m_hWnd->erase = false;
    if (erase) {
        wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)));
    }
}
