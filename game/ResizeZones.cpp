#include "game/ResizeZones.h"

namespace game {
namespace {

bool MovesLeft(int zone) {
    return zone == 1 || zone == 5 || zone == 7;
}
bool MovesRight(int zone) {
    return zone == 2 || zone == 6 || zone == 8;
}
bool MovesTop(int zone) {
    return zone == 3 || zone == 5 || zone == 6;
}
bool MovesBottom(int zone) {
    return zone == 4 || zone == 7 || zone == 8;
}

// Moves the near edge (left or top) or the far edge (right or bottom) by the pointer's travel
// when the new extent stays above the minimum. The far edge moves away from the client origin,
// so the pointer's place becomes the new drag point; the near edge carries the origin along.
bool MoveEdge(bool near_edge, int& edge, int extent, int travel, int minimum, int pointer,
              int& drag) {
    const int next = near_edge ? extent - travel : extent + travel;
    if (next <= minimum) {
        return false;
    }
    edge += travel;
    if (!near_edge) {
        drag = pointer;
    }
    return true;
}

}  // namespace

int ResizeZoneAt(CPoint p, int width, int height) {
    const bool left = p.x < kResizeBand;
    const bool right = p.x >= width - kResizeBand;
    const bool top = p.y < kResizeBand;
    const bool bottom = p.y >= height - kResizeBand;
    if (left && top) {
        return 5;
    }
    if (left && bottom) {
        return 7;
    }
    if (top && right) {
        return 6;
    }
    if (right && bottom) {
        return 8;
    }
    if (left) {
        return 1;
    }
    if (right) {
        return 2;
    }
    if (top) {
        return 3;
    }
    return bottom ? 4 : 0;
}

UINT ResizeCursorFor(int zone) {
    switch (zone) {
        case 5:
        case 8:
            return IDC_SIZENWSE;
        case 6:
        case 7:
            return IDC_SIZENESW;
        case 1:
        case 2:
            return IDC_SIZEWE;
        case 3:
        case 4:
            return IDC_SIZENS;
        default:
            return IDC_ARROW;
    }
}

bool ResizeStep(int zone, CPoint pointer, CPoint& drag, CRect& window) {
    const int width = window.Width();
    const int height = window.Height();
    bool moved = false;
    if (MovesLeft(zone) || MovesRight(zone)) {
        const bool near_edge = MovesLeft(zone);
        moved |= MoveEdge(near_edge, near_edge ? window.left : window.right, width,
                          pointer.x - drag.x, kMinResizeWidth, pointer.x, drag.x);
    }
    if (MovesTop(zone) || MovesBottom(zone)) {
        const bool near_edge = MovesTop(zone);
        moved |= MoveEdge(near_edge, near_edge ? window.top : window.bottom, height,
                          pointer.y - drag.y, kMinResizeHeight, pointer.y, drag.y);
    }
    if (zone == 5) {
        // Only this corner drags both near edges, the one way both extents can shrink past
        // the minimum in one step.
        if (window.Width() < kMinResizeWidth) {
            window.right = window.left + kMinResizeWidth;
        }
        if (window.Height() < kMinResizeHeight) {
            window.bottom = window.top + kMinResizeHeight;
        }
    }
    // A corner always applies its rectangle, even when neither axis passed.
    return zone >= 5 || moved;
}

}  // namespace game
