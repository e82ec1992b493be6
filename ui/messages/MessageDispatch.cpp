/*
 * Delivers messages to window procedures and records in g_current the message the innermost Send
 * is handling. Send saves and restores the record around each procedure call, so after a nested
 * send returns, the outer handler sees its own message again. TranslateAndDispatch walks the
 * window's parent and owner chain through PreTranslateMessage before sending.
 */
#include "ui/messages/MessageDispatch.h"

#include "ui/window/CWnd.h"
#include "ui/window/Framework.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {
namespace {

MSG g_current;

}  // namespace

LRESULT MessageDispatch::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Framework::Get().IsLive(hwnd)) {
        return 0;
    }
    const MSG saved = g_current;
    g_current = {hwnd, message, wParam, lParam, 0, {}};
    const LRESULT result = hwnd->wnd->WindowProc(message, wParam, lParam);
    g_current = saved;
    return result;
}

void MessageDispatch::TranslateAndDispatch(MSG& msg) {
    for (HWND h = msg.hwnd; h != nullptr; h = tree::ParentOrOwner(h)) {
        // A PreTranslateMessage may destroy a window in the chain; the message is then dropped.
        if (!Framework::Get().IsLive(h)) {
            return;
        }
        if (h->wnd->PreTranslateMessage(&msg)) {
            return;
        }
    }
    Send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

const MSG& MessageDispatch::Current() {
    return g_current;
}

void MessageDispatch::NotifyMoveSize(HWND hwnd, bool moved, bool sized) {
    if (!Framework::Get().IsLive(hwnd)) {
        return;
    }
    if (moved) {
        Send(hwnd, WM_MOVE, 0, MAKELPARAM(hwnd->rect.left, hwnd->rect.top));
    }
    // The move's handler may have destroyed the window.
    if (sized && Framework::Get().IsLive(hwnd)) {
        Send(hwnd, WM_SIZE, hwnd->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
             MAKELPARAM(hwnd->rect.Width(), hwnd->rect.Height()));
    }
}

}  // namespace ui
