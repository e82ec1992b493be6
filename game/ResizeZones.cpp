#include "game/ResizeZones.h"

namespace game {
namespace {

bool MovesLeft(ResizeZone zone) {
    return zone == ResizeZone::Left || zone == ResizeZone::TopLeft ||
           zone == ResizeZone::BottomLeft;
}
bool MovesRight(ResizeZone zone) {
    return zone == ResizeZone::Right || zone == ResizeZone::TopRight ||
           zone == ResizeZone::BottomRight;
}
bool MovesTop(ResizeZone zone) {
    return zone == ResizeZone::Top || zone == ResizeZone::TopLeft || zone == ResizeZone::TopRight;
}
bool MovesBottom(ResizeZone zone) {
    return zone == ResizeZone::Bottom || zone == ResizeZone::BottomLeft ||
           zone == ResizeZone::BottomRight;
}
bool IsCorner(ResizeZone zone) {
    return (MovesLeft(zone) || MovesRight(zone)) && (MovesTop(zone) || MovesBottom(zone));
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

ResizeZone ResizeZoneAt(CPoint p, int width, int height) {
    const bool left = p.x < kResizeBand;
    const bool right = p.x >= width - kResizeBand;
    const bool top = p.y < kResizeBand;
    const bool bottom = p.y >= height - kResizeBand;
    if (left && top) {
        return ResizeZone::TopLeft;
    }
    if (left && bottom) {
        return ResizeZone::BottomLeft;
    }
    if (top && right) {
        return ResizeZone::TopRight;
    }
    if (right && bottom) {
        return ResizeZone::BottomRight;
    }
    if (left) {
        return ResizeZone::Left;
    }
    if (right) {
        return ResizeZone::Right;
    }
    if (top) {
        return ResizeZone::Top;
    }
    return bottom ? ResizeZone::Bottom : ResizeZone::None;
}

UINT ResizeCursorFor(ResizeZone zone) {
    switch (zone) {
        case ResizeZone::TopLeft:
        case ResizeZone::BottomRight:
            return IDC_SIZENWSE;
        case ResizeZone::TopRight:
        case ResizeZone::BottomLeft:
            return IDC_SIZENESW;
        case ResizeZone::Left:
        case ResizeZone::Right:
            return IDC_SIZEWE;
        case ResizeZone::Top:
        case ResizeZone::Bottom:
            return IDC_SIZENS;
        case ResizeZone::None:
            break;
    }
    return IDC_ARROW;
}

bool ResizeStep(ResizeZone zone, CPoint pointer, CPoint& drag, CRect& window) {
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
    if (zone == ResizeZone::TopLeft) {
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
    return IsCorner(zone) || moved;
}

}  // namespace game
