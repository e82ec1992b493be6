#pragma once

#include "ui/WinDef.h"

namespace ui {

// Where messages meet window procedures. Sending runs the procedure at once; the queue
// dispatches what was posted after pre-translation. The message each procedure is handling
// is recorded, so a handler can pass it on to the default handling (CWnd::Default).
class MessageDispatch {
  public:
    // Runs hwnd's window procedure; 0 for a window that is gone.
    static LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Offers the message to PreTranslateMessage of its window and that window's parents and
    // owners, outermost last; when none takes it, runs the window's procedure.
    static void TranslateAndDispatch(MSG& msg);
    // The message the innermost running window procedure is handling.
    static const MSG& Current();
    // Tells a window it moved (WM_MOVE) and was resized (WM_SIZE), as far as each is true.
    static void NotifyMoveSize(HWND hwnd, bool moved, bool sized);
};

}  // namespace ui
