/*
 * Checks that a ui::HostedChild keeps a platform::NativeChild in step with the framework window it
 * is started on: placed in top-level client coordinates, shown or hidden with the window's
 * ancestors, focused with the window, and left alone once hosting ends. FakeChild only stores the
 * last geometry and visibility and counts focus calls, so each test drives the framework windows
 * and then reads those fields. SetUp builds the three-level chain and starts hosting, so every
 * test begins with the child already placed and shown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/NativeChild.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/window/HostedChild.h"

namespace {

using test::Recorder;

// A native child that remembers what the framework last asked of it.
class FakeChild final : public platform::NativeChild {
  public:
    void SetGeometry(const base::Rect& client_rect) override { geometry = client_rect; }
    void Show(bool visible) override { shown = visible; }
    void Focus() override { ++focused; }

    base::Rect geometry;
    bool shown = false;
    int focused = 0;
};

// A child hosted two levels down: top (a popup at 100,100) > panel at (10,20) > host at
// (5,6) 300 × 200.
class HostedChildTest : public test::FrameworkTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(top.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(100, 100, 640, 480)));
        ASSERT_TRUE(panel.Create(WS_CHILD | WS_VISIBLE, CRect::FromXywh(10, 20, 400, 300), &top));
        ASSERT_TRUE(host.Create(WS_CHILD | WS_VISIBLE, CRect::FromXywh(5, 6, 300, 200), &panel));
        hosting.Start(host, child);
    }

    Recorder top{{WM_SHOWWINDOW}};
    Recorder panel{{WM_SHOWWINDOW}};
    Recorder host{{WM_SHOWWINDOW}};
    FakeChild child;
    ui::HostedChild hosting;
};

TEST_F(HostedChildTest, IsPlacedInTheTopLevelWindowAndMovesWithItsParents) {
    // The host's (5,6) plus the panel's (10,20) gives (15,26) in the top-level window; the size is
    // the host's own 300 by 200.
    EXPECT_EQ(child.geometry, CRect::FromXywh(15, 26, 300, 200));
    EXPECT_TRUE(child.shown);

    panel.MoveWindow(40, 50, 400, 300);
    EXPECT_EQ(child.geometry, CRect::FromXywh(45, 56, 300, 200)) << "moved with its parent";
    host.MoveWindow(0, 0, 120, 80);
    // The panel still sits at (40,50), so the host moved to (0,0) inside it lands there, now 120
    // by 80.
    EXPECT_EQ(child.geometry, CRect::FromXywh(40, 50, 120, 80)) << "moved and sized itself";
    top.MoveWindow(700, 10, 640, 480);
    EXPECT_EQ(child.geometry, CRect::FromXywh(40, 50, 120, 80))
        << "the top-level window's place is not the child's business";
}

TEST_F(HostedChildTest, IsShownOnlyWhileEveryParentUpToTheTopLevelWindowIs) {
    const struct {
        CWnd* window;
        int command;
        bool shown;
    } steps[] = {
        {&panel, SW_HIDE, false}, {&host, SW_HIDE, false}, {&panel, SW_SHOW, false},
        {&host, SW_SHOW, true},   {&top, SW_HIDE, true},   {&top, SW_SHOW, true},
    };
    // Hiding the top-level window leaves the child shown, while a hidden host keeps it hidden even
    // after the panel is shown again; only the final host show brings it back.
    for (const auto& step : steps) {
        step.window->ShowWindow(step.command);
        EXPECT_EQ(child.shown, step.shown) << (step.window == &panel  ? "panel"
                                               : step.window == &host ? "host"
                                                                      : "top")
                                           << " " << (step.command == SW_HIDE ? "hidden" : "shown");
    }
}

TEST_F(HostedChildTest, TakesTheKeyboardWithTheFocusOfItsWindow) {
    panel.SetFocus();
    // Focusing the panel, which contains the host, does not reach the child; only focusing the
    // host itself counts.
    EXPECT_EQ(child.focused, 0);
    host.SetFocus();
    EXPECT_EQ(child.focused, 1);

    // Hosting that starts while the window has the focus hands it on at once.
    FakeChild later;
    ui::HostedChild second;
    second.Start(host, later);
    EXPECT_EQ(later.focused, 1);
}

TEST_F(HostedChildTest, EndsWithTheHostingObjectOrTheWindow) {
    {
        FakeChild other;
        auto hosting_other = std::make_unique<ui::HostedChild>();
        hosting_other->Start(panel, other);
        hosting_other.reset();
        panel.MoveWindow(0, 0, 400, 300);
        // Start put the child at the panel's (10,20) in the top-level window, and it keeps that
        // place after the reset even though the panel moved to (0,0).
        EXPECT_EQ(other.geometry, CRect::FromXywh(10, 20, 400, 300)) << "not moved once ended";
    }
    // The moved-to object carries on hosting child, so destroying host below is what ends it.
    ui::HostedChild moved = std::move(hosting);
    const CRect before = child.geometry;
    host.DestroyWindow();
    moved.End();  // the window went first; ending again is harmless
    panel.MoveWindow(1, 1, 400, 300);
    EXPECT_EQ(child.geometry, before) << "not moved once its window is gone";
}

}  // namespace
