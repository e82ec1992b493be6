#include <gtest/gtest.h>

#include "tests/unit/support/FrameworkFixture.h"
#include "ui/controls/CButton.h"

// What a window manager does to top-level windows behind the program's back, and what the
// program must still get right.
namespace {

using platform::headless::HeadlessWindow;
using test::Recorder;

class WindowManagerTest : public test::FrameworkTest {
  protected:
    // The native window made last, when a window was first shown.
    HeadlessWindow& NewestNative() { return *backend.Windows().back(); }
};

TEST_F(WindowManagerTest, AButtonAnswersWhereverTheWindowManagerPutItsWindow) {
    // Where the window manager puts the window | whether it says so
    const struct {
        const char* name;
        base::Point at;
        bool reported;
    } cases[] = {
        {"left where the program put it", {100, 100}, false},
        {"moved and reported", {400, 300}, true},
        {"moved without a report", {400, 300}, false},
        {"moved without a report, off the top-left", {-50, -20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder top{{WM_COMMAND}};
        CButton button;
        ASSERT_TRUE(top.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(100, 100, 200, 200)));
        ASSERT_TRUE(button.Create(u"OK", WS_VISIBLE, CRect{60, 60, 110, 90}, &top, 7));
        Pump();
        HeadlessWindow& native = NewestNative();
        native.geometry = native.geometry.Offset(c.at.x - 100, c.at.y - 100);
        if (c.reported) {
            native.sink.OnNativeGeometry(native.geometry);
        }

        Click({c.at.x + 70, c.at.y + 70});
        EXPECT_EQ(top.Count(WM_COMMAND), 1);
        top.DestroyWindow();
        Pump();
    }
}

// An owner made hidden and shown after a window it owns took the keyboard, as the launcher
// shows itself after its initialisation focused its page.
TEST_F(WindowManagerTest, ShowingAnOwnerLeavesTheKeyboardInTheWindowItOwns) {
    Recorder owner{{}};
    Recorder owned{{}};
    Recorder field{{}};
    ASSERT_TRUE(owner.Create(WS_POPUP, CRect::FromXywh(100, 100, 600, 400)));
    ASSERT_TRUE(owned.Create(WS_POPUP, CRect::FromXywh(300, 200, 200, 100), &owner));
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 100, 30}, &owned));
    owned.ShowWindow(SW_SHOW);
    HeadlessWindow* owned_native = &NewestNative();
    field.SetFocus();

    owner.ShowWindow(SW_SHOW);
    Pump();
    EXPECT_TRUE(owner.IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &field);
    EXPECT_EQ(backend.focused, owned_native) << "the native keyboard stayed";
}

TEST_F(WindowManagerTest, ShowingAWindowStillActivatesItWhenTheKeyboardIsElsewhere) {
    Recorder first{{}};
    Recorder other{{}};
    ASSERT_TRUE(first.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(0, 0, 200, 200)));
    first.SetFocus();
    ASSERT_TRUE(other.Create(WS_POPUP, CRect::FromXywh(300, 0, 200, 200)));

    other.ShowWindow(SW_SHOW);
    Pump();
    EXPECT_EQ(backend.focused, &NewestNative());
}

}  // namespace
