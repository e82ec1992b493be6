/*
 * Checks the pure geometry behind resizing a window without a frame. ResizeZoneAt sorts a client
 * point into an edge or corner band, and ResizeCursorFor maps that zone to a cursor. ResizeStep
 * applies one pointer move to a window rectangle and a drag point, both passed by reference. Each
 * case gives the state before and after by hand, so a change to the band width, the size minimum
 * or the drag-point rule fails a named case.
 */
#include <gtest/gtest.h>

#include "game/ResizeZones.h"
#include "ui/WinDef.h"

namespace {

using game::ResizeCursorFor;
using game::ResizeStep;
using game::ResizeZone;
using game::ResizeZoneAt;

// Turns the enum into an int so gtest can print a zone that does not match as a number.
int Number(ResizeZone zone) {
    return static_cast<int>(zone);
}

// The bands are 5 pixels wide. In the 1000-wide area, x below 5 is left and x from 995 on is
// right, so (5,5) and (994,794) fall inside. Corners are tested before edges, so (2,2) is TopLeft.
// Points off the area, such as (-3,400) or (1200,900), still map to a band.
TEST(ResizeZonesTest, BandsOfFivePixelsWithCornersFirst) {
    struct Case {
        CPoint point;
        ResizeZone zone;
        UINT cursor;
    };
    // A 1000 × 800 client area.
    const Case cases[] = {
        {{2, 2}, ResizeZone::TopLeft, IDC_SIZENWSE},
        {{4, 795}, ResizeZone::BottomLeft, IDC_SIZENESW},
        {{995, 4}, ResizeZone::TopRight, IDC_SIZENESW},
        {{999, 799}, ResizeZone::BottomRight, IDC_SIZENWSE},
        {{4, 400}, ResizeZone::Left, IDC_SIZEWE},
        {{995, 400}, ResizeZone::Right, IDC_SIZEWE},
        {{500, 4}, ResizeZone::Top, IDC_SIZENS},
        {{500, 795}, ResizeZone::Bottom, IDC_SIZENS},
        {{300, 20}, ResizeZone::None, IDC_ARROW},
        {{5, 5}, ResizeZone::None, IDC_ARROW},
        {{994, 794}, ResizeZone::None, IDC_ARROW},
        {{-3, 400}, ResizeZone::Left, IDC_SIZEWE},
        {{1200, 900}, ResizeZone::BottomRight, IDC_SIZENWSE},
        {{998, 2}, ResizeZone::TopRight, IDC_SIZENESW},
    };
    // The cursor is checked for the computed zone, not the expected one, so a wrong zone shows up
    // in both expectations.
    for (const Case& c : cases) {
        const ResizeZone zone = ResizeZoneAt(c.point, 1000, 800);
        EXPECT_EQ(Number(zone), Number(c.zone)) << "at " << c.point.x << ',' << c.point.y;
        EXPECT_EQ(ResizeCursorFor(zone), c.cursor) << "zone " << Number(zone);
    }
}

// window and drag are the state before the step and pointer is the new pointer position. moves is
// the expected return value, and after and drag_after are the state after the step.
struct StepCase {
    const char* what;
    ResizeZone zone;
    CRect window;
    CPoint drag;
    CPoint pointer;
    bool moves;
    CRect after;
    CPoint drag_after;
};

// Both limits are strict. A right-edge step of 40 to the left leaves 960 and one of 29 leaves 971,
// which passes; the next pixel, down to 970, is refused. Moving the bottom 100 up gives 700, which
// is refused, and 99 up gives 701. A refused step returns false and leaves both the window and the
// drag point untouched.
TEST(ResizeZonesTest, EachStepKeepsTheWindowWiderThan970AndHigherThan700) {
    const CRect w{100, 50, 1100, 850};  // 1000 × 800
    // The drag point follows the pointer only on axes moved by a right or bottom edge. A left or
    // top edge moves with the window, so the client point under the pointer stays put: moving the
    // left edge in by 20 keeps the drag point at (2,400). A corner returns true even when an axis
    // is refused, and each axis is judged alone. For bottom-right with dx -40 and dy -18, the
    // width stays 1000, the bottom goes to 832, and only drag.y follows, to 780.
    const StepCase cases[] = {
        {"right edge 40 left: 960 is refused",
         ResizeZone::Right,
         w,
         {998, 400},
         {958, 400},
         false,
         w,
         {998, 400}},
        {"right edge 29 left: 971",
         ResizeZone::Right,
         w,
         {998, 400},
         {969, 400},
         true,
         {100, 50, 1071, 850},
         {969, 400}},
        {"right edge, one more pixel: 970 is refused",
         ResizeZone::Right,
         {100, 50, 1071, 850},
         {969, 400},
         {968, 400},
         false,
         {100, 50, 1071, 850},
         {969, 400}},
        {"right edge out",
         ResizeZone::Right,
         w,
         {998, 400},
         {1010, 400},
         true,
         {100, 50, 1112, 850},
         {1010, 400}},
        {"left edge in keeps its drag point",
         ResizeZone::Left,
         w,
         {2, 400},
         {22, 400},
         true,
         {120, 50, 1100, 850},
         {2, 400}},
        {"left edge in too far", ResizeZone::Left, w, {2, 400}, {33, 400}, false, w, {2, 400}},
        {"top edge up",
         ResizeZone::Top,
         w,
         {500, 2},
         {500, -8},
         true,
         {100, 40, 1100, 850},
         {500, 2}},
        {"bottom edge 100 up: 700 is refused",
         ResizeZone::Bottom,
         w,
         {500, 798},
         {500, 698},
         false,
         w,
         {500, 798}},
        {"bottom edge 99 up",
         ResizeZone::Bottom,
         w,
         {500, 798},
         {500, 699},
         true,
         {100, 50, 1100, 751},
         {500, 699}},
        {"bottom-right: only the height passes, the rectangle is applied anyway",
         ResizeZone::BottomRight,
         w,
         {998, 798},
         {958, 780},
         true,
         {100, 50, 1100, 832},
         {998, 780}},
        {"bottom-left: neither passes, applied unchanged",
         ResizeZone::BottomLeft,
         w,
         {2, 798},
         {40, 690},
         true,
         w,
         {2, 798}},
        {"top-right: only the width passes",
         ResizeZone::TopRight,
         w,
         {998, 2},
         {1008, 120},
         true,
         {100, 50, 1110, 850},
         {1008, 2}},
        {"top-left: both pass",
         ResizeZone::TopLeft,
         w,
         {2, 2},
         {-8, -6},
         true,
         {90, 42, 1100, 850},
         {2, 2}},
    };
    // Copies, because ResizeStep changes the window and the drag point in place.
    for (const StepCase& c : cases) {
        CRect window = c.window;
        CPoint drag = c.drag;
        EXPECT_EQ(ResizeStep(c.zone, c.pointer, drag, window), c.moves) << c.what;
        EXPECT_EQ(window, c.after) << c.what;
        EXPECT_EQ(drag, c.drag_after) << c.what;
    }
}

// The top-left step of (+10,+10) on an 800 × 600 window would shrink both axes. Yet the window
// comes out 970 × 700, with its left and top unchanged.
TEST(ResizeZonesTest, TheTopLeftCornerLiftsAWindowSmallerThanTheMinimumToIt) {
    // A window already under the minimum (its normal size may be): the corner grows it back by
    // its right and bottom edges even when the step itself is refused.
    CRect window{100, 50, 900, 650};  // 800 × 600
    CPoint drag{2, 2};
    EXPECT_TRUE(ResizeStep(ResizeZone::TopLeft, {12, 12}, drag, window));
    EXPECT_EQ(window, (CRect{100, 50, 1070, 750}));
    // The other corners rely on the per-axis test alone.
    window = {100, 50, 900, 650};
    // Bottom-right moved 10 inward on both axes: each axis is refused, the call still returns
    // true, and the window keeps its 800 × 600.
    drag = {798, 598};
    EXPECT_TRUE(ResizeStep(ResizeZone::BottomRight, {788, 588}, drag, window));
    EXPECT_EQ(window, (CRect{100, 50, 900, 650}));
}

}  // namespace
