#pragma once

#include "ui/WinDef.h"

namespace game {

// The bands along a borderless window's edges that resize it, and what a drag in each does.
// Zones: 0 none, 1 left, 2 right, 3 top, 4 bottom, 5 top-left, 6 top-right, 7 bottom-left,
// 8 bottom-right.
constexpr int kResizeBand = 5;
// A resize never leaves the window this wide or high, or narrower or lower.
constexpr int kMinResizeWidth = 970;
constexpr int kMinResizeHeight = 700;

// The zone of a pointer at client (x, y) in a client area of width x height; corners first.
int ResizeZoneAt(CPoint point, int width, int height);
// The cursor id (IDC_*) that shows the zone's direction.
UINT ResizeCursorFor(int zone);

// One step of a drag in a zone: moves the window rectangle's edges that may move, and the
// drag point where the edge moved away from the client origin. True when the window is to
// be moved to the rectangle.
bool ResizeStep(int zone, CPoint pointer, CPoint& drag, CRect& window);

}  // namespace game
