#pragma once

#include "ui/WinDef.h"

// The window tree: how the framework's window records hang together, where each window is,
// and the edits that keep the tree whole. A top-level window's client area starts at its
// screen rectangle's top-left corner: windows here have no system frame.
namespace ui::tree {

HWND TopLevelOf(HWND hwnd);
// Where hwnd's client area starts, in its top-level window's client coordinates.
CPoint OriginInTopLevel(HWND hwnd);
CPoint ScreenOrigin(HWND hwnd);
// The part of hwnd's client area its ancestors leave visible, in top-level coordinates.
CRect VisibleInTopLevel(HWND hwnd);
// hwnd and all its ancestors are visible.
bool IsShowing(HWND hwnd);
// The window that takes the mouse at a point of the top-level's client area: the topmost
// visible descendant there, skipping disabled windows and those answering HTTRANSPARENT.
HWND HitTest(HWND top, CPoint point);
// The parent of a child window, the owner of a top-level one.
HWND ParentOrOwner(HWND hwnd);
bool IsDescendant(HWND hwnd, HWND ancestor);

// A new window joins the tree: a child window on top of its parent's children, any other
// window among the top-level ones, owned by parent's top-level window if there is a parent.
void Link(HWND hwnd, HWND parent);
// The window leaves its parent's children, or the top-level windows.
void Unlink(HWND hwnd);
// A child window goes to the top of its siblings, a top-level window above all others.
void Raise(HWND hwnd);
// The window takes a new rectangle; the parts of the screen that change are repainted unless
// repaint is false, and native children inside it follow.
void Place(HWND hwnd, const CRect& next, bool repaint);
// A child window becomes a top-level one where it is on the screen.
void MakeTopLevel(HWND hwnd);

}  // namespace ui::tree
