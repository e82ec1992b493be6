#pragma once

#include <string_view>

#include "ui/WinDef.h"

class CDC;
class CWnd;
struct GdiBrush;
using HBRUSH = const GdiBrush*;

namespace ui {

// What a plain window does with a message nobody handled: the window class's default
// procedure, which CWnd::DefWindowProc runs and controls extend. It keeps the window's text,
// font and icons, paints nothing, answers colour requests with the dialog face colours,
// destroys the window on WM_CLOSE, starts system moves, and passes the wheel to the parent.
class DefaultProcedure {
  public:
    static LRESULT Handle(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT SystemCommand(CWnd& wnd, WPARAM command);
    static void SetText(CWnd& wnd, std::u16string_view text);
    static HBRUSH Colors(UINT message, CDC* dc);
};

}  // namespace ui
