/*
 * Checks how tracking asked for with TrackMouseEvent ends when the tracked child stops taking the
 * mouse or is destroyed. Each test uses a 100×100 popup with a child at (10,10)–(50,50) that logs
 * only leaves and hovers. The test moves the pointer onto the child, then asks for hover, leave or
 * both with a 100 ms hover time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/support/FrameworkFixture.h"

namespace {

using test::Recorder;

class MouseTrackerTest : public test::FrameworkTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(top.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(0, 0, 100, 100)));
        ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 50, 50}, &top, 1));
        Pump();
    }
    void TrackUnderPointer(DWORD flags) {
        // (20,20) is inside the child, so tracking is asked for the window under the pointer.
        MoveTo({20, 20});
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), flags, child.m_hWnd, 100};
        ASSERT_TRUE(TrackMouseEvent(&track));
    }

    Recorder top{{}};
    Recorder child{{WM_MOUSELEAVE, WM_MOUSEHOVER}};
};

// A window that stops taking the mouse under the pointer has lost it, as if the pointer left.
TEST_F(MouseTrackerTest, WindowThatStopsTakingTheMouseHearsTheLeaveItAskedFor) {
    const struct {
        const char* name;
        std::function<void(Recorder& top, Recorder& child)> lose;
    } cases[] = {
        {"disabled", [](Recorder&, Recorder& c) { c.EnableWindow(FALSE); }},
        {"hidden", [](Recorder&, Recorder& c) { c.ShowWindow(SW_HIDE); }},
        {"parent hidden", [](Recorder& t, Recorder&) { t.ShowWindow(SW_HIDE); }},
    };
    // Each case first restores the shown and enabled state and clears the log, since the case
    // before left the child disabled or hidden, or its parent hidden.
    for (const auto& c : cases) {
        top.ShowWindow(SW_SHOW);
        child.ShowWindow(SW_SHOW);
        child.EnableWindow(TRUE);
        child.seen.clear();
        TrackUnderPointer(TME_HOVER | TME_LEAVE);
        c.lose(top, child);
        // 200 ms is past the 100 ms hover time, so a hover still tracked would have arrived by
        // now.
        Wait(200);
        EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1) << c.name;
        EXPECT_EQ(child.Count(WM_MOUSEHOVER), 0) << c.name << ": hover tracking ended";
    }
}

TEST_F(MouseTrackerTest, WindowThatAskedForHoverOnlyHearsNothing) {
    TrackUnderPointer(TME_HOVER);
    child.EnableWindow(FALSE);
    Wait(200);
    EXPECT_TRUE(child.seen.empty());
}

TEST_F(MouseTrackerTest, DestroyedWindowGetsNoLeave) {
    TrackUnderPointer(TME_LEAVE);
    Recorder other{{WM_MOUSELEAVE}};
    // The new window is made right after destruction so a leave meant for the destroyed window
    // could not reach it.
    child.DestroyWindow();
    // A window made now may get the destroyed one's record address.
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 50, 50}, &top, 2));
    Wait(200);
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 0);
    EXPECT_EQ(other.Count(WM_MOUSELEAVE), 0);
}

}  // namespace
