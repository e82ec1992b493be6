#pragma once

#include "ui/WinDef.h"

namespace game {

// The bands along a borderless window's edges that resize it, and what a drag in each does.
// The values are the zone numbers the window's resize table is written in.
enum class ResizeZone {
    None = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

constexpr int kResizeBand = 5;
// A resize never leaves the window this wide or high, or narrower or lower.
constexpr int kMinResizeWidth = 970;
constexpr int kMinResizeHeight = 700;

// The zone of a pointer at client (x, y) in a client area of width x height; corners first.
ResizeZone ResizeZoneAt(CPoint point, int width, int height);
// The cursor id (IDC_*) that shows the zone's direction.
UINT ResizeCursorFor(ResizeZone zone);

// One step of a drag in a zone: moves the window rectangle's edges that may move, and the
// drag point where the edge moved away from the client origin. True when the window is to
// be moved to the rectangle.
bool ResizeStep(ResizeZone zone, CPoint pointer, CPoint& drag, CRect& window);

}  // namespace game
