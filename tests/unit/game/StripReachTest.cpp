/*
 * Checks three ways of holding a window rectangle against a work area. FitInside handles a
 * restored window that must fit wholly inside. KeepStripOn handles a moved window, of which only
 * the top strip must stay on the work area. StopStripEdges handles a resized window whose left,
 * top and right edges stop at the work area. All three use one work area offset by a left panel,
 * so the left bound is 60, not 0.
 */
#include <gtest/gtest.h>

#include "game/StripReach.h"
#include "ui/WinDef.h"

namespace {

using game::FitInside;
using game::KeepStripOn;
using game::StopStripEdges;

// A 1366 × 768 screen whose panel takes its left 60 pixels.
constexpr CRect kWork{60, 0, 1366, 768};
// Height of the title strip, the top rows that must stay on the work area.
constexpr int kStrip = 40;

struct PlaceCase {
    const char* what;
    CRect window;
    CRect expected;
};

// The size is clamped first, then the position. A window of 1514 × 758 at (114,44) narrows to the
// work area's 1306 and moves to x 60; since 44 + 758 = 802 passes 768, y goes to 10. A window at x
// 900 with width 1000 moves to 1366 - 1000 = 366. One at y 700 with height 720 moves to 768 - 720
// = 48.
TEST(StripReachTest, ARestoredWindowIsNoLargerThanTheWorkAreaAndInsideIt) {
    const PlaceCase cases[] = {
        {"inside already", CRect::FromXywh(100, 20, 1000, 720),
         CRect::FromXywh(100, 20, 1000, 720)},
        {"around the launcher's page, too big", CRect::FromXywh(114, 44, 1514, 758),
         CRect::FromXywh(60, 10, 1306, 758)},
        {"higher than the work area", CRect::FromXywh(200, 0, 1000, 900),
         CRect::FromXywh(200, 0, 1000, 768)},
        {"past the right edge", CRect::FromXywh(900, 20, 1000, 720),
         CRect::FromXywh(366, 20, 1000, 720)},
        {"over the panel", CRect::FromXywh(-500, 20, 1000, 720),
         CRect::FromXywh(60, 20, 1000, 720)},
        {"above the screen", CRect::FromXywh(100, -300, 1000, 720),
         CRect::FromXywh(100, 0, 1000, 720)},
        {"below the screen", CRect::FromXywh(100, 700, 1000, 720),
         CRect::FromXywh(100, 48, 1000, 720)},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(FitInside(c.window, kWork), c.expected) << c.what;
    }
}

// Vertically, only the strip's 40 rows count. At y 728 the strip ends at 768 and the window stays;
// at y 740 it goes back to 728. Horizontally the whole width is kept on, so x 500 with width 1000
// moves to 366. A width of 1514 narrows to 1306 while the height of 720 stays.
TEST(StripReachTest, AMovedWindowKeepsItsWholeTitleStripOnTheWorkArea) {
    const PlaceCase cases[] = {
        {"inside", CRect::FromXywh(100, 20, 1000, 720), CRect::FromXywh(100, 20, 1000, 720)},
        // The page may hang below the work area; the strip may not.
        {"page below the bottom", CRect::FromXywh(100, 500, 1000, 720),
         CRect::FromXywh(100, 500, 1000, 720)},
        {"strip at the bottom", CRect::FromXywh(100, 728, 1000, 720),
         CRect::FromXywh(100, 728, 1000, 720)},
        {"strip past the bottom", CRect::FromXywh(100, 740, 1000, 720),
         CRect::FromXywh(100, 728, 1000, 720)},
        {"strip above the top", CRect::FromXywh(100, -15, 1000, 720),
         CRect::FromXywh(100, 0, 1000, 720)},
        {"buttons past the right edge", CRect::FromXywh(500, 20, 1000, 720),
         CRect::FromXywh(366, 20, 1000, 720)},
        {"logo under the panel", CRect::FromXywh(30, 20, 1000, 720),
         CRect::FromXywh(60, 20, 1000, 720)},
        {"wider than the work area", CRect::FromXywh(0, 20, 1514, 720),
         CRect::FromXywh(60, 20, 1306, 720)},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(KeepStripOn(c.window, kWork, kStrip), c.expected) << c.what;
    }
}

// Each edge is clamped on its own; the rectangle is not moved. Left goes to at least 60, right to
// at most 1366, and top between 0 and 768 - 40 = 728. The bottom is left alone, so
// {100,750,1100,1500} only has its top pulled up to 728.
TEST(StripReachTest, AResizeStopsTheStripsEdgesAtTheWorkArea) {
    const PlaceCase cases[] = {
        {"inside", CRect{100, 20, 1100, 740}, CRect{100, 20, 1100, 740}},
        {"left edge over the panel", CRect{10, 20, 1100, 740}, CRect{60, 20, 1100, 740}},
        {"right edge past the screen", CRect{100, 20, 1500, 740}, CRect{100, 20, 1366, 740}},
        {"top edge above the screen", CRect{100, -30, 1100, 740}, CRect{100, 0, 1100, 740}},
        // Only the strip is held: the bottom edge may go below the work area.
        {"bottom edge below the screen", CRect{100, 20, 1100, 900}, CRect{100, 20, 1100, 900}},
        {"top edge below the strip's room", CRect{100, 750, 1100, 1500},
         CRect{100, 728, 1100, 1500}},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(StopStripEdges(c.window, kWork, kStrip), c.expected) << c.what;
    }
}

}  // namespace
