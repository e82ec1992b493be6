/*
 * Answers each message in one switch, reading and writing the window's record and, for top-level
 * windows, its TopLevelWindow; any message not listed returns 0.
 */
#include "ui/window/DefaultProcedure.h"

#include <string_view>

#include "ui/drawing/CBrush.h"
#include "ui/drawing/CPaintDC.h"
#include "ui/window/CWnd.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {
namespace {

TopLevelWindow& TopOf(const CWnd& wnd) {
    return *tree::TopLevelOf(wnd.m_hWnd)->top;
}

}  // namespace

LRESULT DefaultProcedure::Handle(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = wnd.m_hWnd;
    switch (message) {
        case WM_NCHITTEST:
            // Every point counts as client area, so no caption or border hits come from here.
            return HTCLIENT;
        case WM_SETTEXT:
            // lParam is the address of a u16string_view, as CWnd::SetWindowText sends it.
            SetText(wnd, *reinterpret_cast<const std::u16string_view*>(lParam));
            return TRUE;
        case WM_SETFONT:
            hwnd->font = reinterpret_cast<HFONT>(wParam);
            // A nonzero low word of lParam asks for a repaint.
            if (LOWORD(lParam) != 0) {
                wnd.Invalidate(TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(hwnd->font);
        case WM_SETICON:
            if (hwnd->IsChild()) {
                return 0;
            }
            return reinterpret_cast<LRESULT>(
                hwnd->top->SetIcon(reinterpret_cast<HICON>(lParam), wParam == ICON_BIG));
        case WM_PAINT: {
            // The paint DC is opened and closed with nothing drawn.
            CPaintDC dc(&wnd);
            return 0;
        }
        case WM_ERASEBKGND:
            return TRUE;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(Colors(message, reinterpret_cast<CDC*>(wParam)));
        case WM_CLOSE:
            wnd.DestroyWindow();
            return 0;
        case WM_SYSCOMMAND:
            return SystemCommand(wnd, wParam);
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION) {
                TopOf(wnd).BeginMoveDrag();
            }
            return 0;
        case WM_MOUSEWHEEL:
            // The wheel climbs from child to parent until a window handles it, and a top-level
            // window drops it with 0.
            if (CWnd* parent = hwnd->IsChild() ? wnd.GetParent() : nullptr) {
                return parent->SendMessage(message, wParam, lParam);
            }
            return 0;
        default:
            return 0;
    }
}

LRESULT DefaultProcedure::SystemCommand(CWnd& wnd, WPARAM command) {
    // The low four bits are masked off, so SC_MOVE with extra bits set still starts a move.
    switch (command & 0xFFF0) {
        case SC_MOVE:
            TopOf(wnd).BeginMoveDrag();
            return 0;
        case SC_CLOSE:
            // Closing goes through WM_CLOSE so a handler can refuse it; the default handling
            // destroys the window.
            wnd.SendMessage(WM_CLOSE);
            return 0;
        default:
            return 0;
    }
}

void DefaultProcedure::SetText(CWnd& wnd, std::u16string_view text) {
    wnd.m_hWnd->text = text;
    // Top-level windows also take the new text as their title.
    if (!wnd.m_hWnd->IsChild()) {
        wnd.m_hWnd->top->SetTitle(text);
    }
    wnd.Invalidate(TRUE);
}

HBRUSH DefaultProcedure::Colors(UINT message, CDC* dc) {
    // Edits get black text on white, and every other colour request gets black text on the dialog
    // face.
    if (message == WM_CTLCOLOREDIT) {
        if (dc != nullptr) {
            dc->SetTextColor(RGB(0, 0, 0));
            dc->SetBkColor(RGB(255, 255, 255));
        }
        return GetStockBrush(WHITE_BRUSH);
    }
    if (dc != nullptr) {
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkColor(kDialogFaceColor);
    }
    return GetDialogFaceBrush();
}

}  // namespace ui
