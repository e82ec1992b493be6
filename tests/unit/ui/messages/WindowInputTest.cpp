/*
 * Checks how the framework routes backend mouse, keyboard and posted input to windows: hit testing
 * among siblings, client coordinates, capture, hover and leave timing, button clicks,
 * pre-translation, queue order, double clicks, button flags, destroyed windows, system moves and
 * layered transparency. Each test starts from a visible 200×200 popup recorder at screen (100,100)
 * that logs the messages in kMouse. The fixture's MoveTo, Click, Wait and Pump drive the backend
 * and run the queue between steps.
 */
#include <gtest/gtest.h>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/controls/CButton.h"
#include "ui/controls/CStatic.h"

namespace {

using test::Recorder;

// The messages the recorders in this file are built to log; counts and seen are over these.
const std::vector<UINT> kMouse = {WM_MOUSEMOVE,      WM_LBUTTONDOWN, WM_LBUTTONUP,
                                  WM_LBUTTONDBLCLK,  WM_RBUTTONDOWN, WM_RBUTTONUP,
                                  WM_RBUTTONDBLCLK,  WM_MOUSEHOVER,  WM_MOUSELEAVE,
                                  WM_CAPTURECHANGED, WM_COMMAND,     WM_MOVE};

class WindowInputTest : public test::FrameworkTest {
  protected:
    // A 200 × 200 popup at (100, 100).
    void SetUp() override {
        ASSERT_TRUE(top.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(100, 100, 200, 200)));
        Pump();
    }

    // The first press or double click top saw; WM_NULL for none.
    UINT FirstPress() const {
        for (const auto& s : top.seen) {
            // Moves, hovers and leaves come before the press in a Click and are skipped; any other
            // logged message is returned as the press.
            if (s.message != WM_MOUSEMOVE && s.message != WM_MOUSELEAVE &&
                s.message != WM_MOUSEHOVER) {
                return s.message;
            }
        }
        return WM_NULL;
    }

    Recorder top{kMouse};
};

// One hit-test case: a screen point and the name of the recorder that must get the press, compared
// as a string in the loop.
struct HitCase {
    const char* name;
    base::Point screen;
    const char* receiver;
};

TEST_F(WindowInputTest, PressGoesToTopmostWindowThatTakesTheMouse) {
    Recorder lower(kMouse), upper(kMouse), disabled(kMouse);
    CStatic plain, notify;
    // Child rectangles are in top's client coordinates, whose origin is screen (100,100).
    ASSERT_TRUE(lower.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 90, 90}, &top, 1));
    ASSERT_TRUE(upper.Create(WS_CHILD | WS_VISIBLE, CRect{50, 50, 130, 130}, &top, 2));
    // Over lower: a disabled window and a label without SS_NOTIFY let presses through.
    ASSERT_TRUE(
        disabled.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect{10, 10, 30, 30}, &top, 3));
    ASSERT_TRUE(plain.Create(u"plain", WS_VISIBLE, CRect{30, 10, 50, 30}, &top, 4));
    ASSERT_TRUE(notify.Create(u"notify", WS_VISIBLE | SS_NOTIFY, CRect{10, 30, 30, 50}, &top, 5));
    Pump();

    // Each point is top's origin plus a client offset; (60,60) lies in both lower (10..90) and
    // upper (50..130), and the later sibling, upper, must win.
    const HitCase cases[] = {
        {"open surface", {100 + 150, 100 + 20}, "top"},
        {"lower only", {100 + 40, 100 + 70}, "lower"},
        {"overlap goes to the later sibling", {100 + 60, 100 + 60}, "upper"},
        {"disabled window lets the press through", {100 + 15, 100 + 15}, "lower"},
        {"plain label lets the press through", {100 + 35, 100 + 15}, "lower"},
        {"label with SS_NOTIFY takes it", {100 + 15, 100 + 35}, "notify"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only recorders are cleared; the labels are not recorders, so in the notify case the
        // check is that none of these got the press.
        for (Recorder* r : {&top, &lower, &upper, &disabled}) {
            r->seen.clear();
        }
        Click(c.screen);
        const std::string receiver = c.receiver;
        EXPECT_EQ(top.Count(WM_LBUTTONDOWN), receiver == "top" ? 1 : 0);
        EXPECT_EQ(lower.Count(WM_LBUTTONDOWN), receiver == "lower" ? 1 : 0);
        EXPECT_EQ(upper.Count(WM_LBUTTONDOWN), receiver == "upper" ? 1 : 0);
        EXPECT_EQ(disabled.Count(WM_LBUTTONDOWN), 0);
    }
}

TEST_F(WindowInputTest, MouseCoordinatesAreInTheReceiversClientArea) {
    Recorder child(kMouse);
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{20, 30, 80, 90}, &top, 1));
    // Client point (25,37) of top is inside the child at (20,30), where it becomes (5,7).
    Click({100 + 25, 100 + 37});
    ASSERT_EQ(child.Count(WM_LBUTTONDOWN), 1);
    // Index of the first WM_LBUTTONDOWN in seen; find_if cannot miss because the count was
    // asserted to be 1.
    const auto& down =
        child.seen[std::find_if(child.seen.begin(), child.seen.end(),
                                [](const auto& s) { return s.message == WM_LBUTTONDOWN; }) -
                   child.seen.begin()];
    EXPECT_EQ(GET_X_LPARAM(down.lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down.lParam), 7);
    EXPECT_EQ(down.wParam & MK_LBUTTON, MK_LBUTTON);
}

TEST_F(WindowInputTest, CaptureGetsMovesOutsideItAndLosesItOnRelease) {
    Recorder child(kMouse);
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 50, 50}, &top, 1));
    MoveTo({100 + 20, 100 + 20});
    // The button is down when capture is set.
    backend.PressButton();
    Pump();
    child.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &child);

    child.seen.clear();
    MoveTo({100 + 150, 100 + 150});  // over the popup's own surface
    MoveTo({10, 10});                // off the popup entirely
    // Both moves go to the capturing child, even the one off the popup, and none reach top.
    ASSERT_EQ(child.Count(WM_MOUSEMOVE), 2);
    EXPECT_EQ(top.Count(WM_MOUSEMOVE), 0);
    // The child's client origin is screen (110,110), so screen (10,10) comes as (-100,-100).
    EXPECT_EQ(GET_X_LPARAM(child.seen.back().lParam), 10 - 110);
    EXPECT_EQ(GET_Y_LPARAM(child.seen.back().lParam), 10 - 110);

    ReleaseCapture();
    Pump();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The window losing capture is told once with WM_CAPTURECHANGED.
    EXPECT_EQ(child.Count(WM_CAPTURECHANGED), 1);
}

TEST_F(WindowInputTest, HoverAfterTheHoverTimeAndLeaveWhenThePointerGoes) {
    Recorder child(kMouse);
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 50, 50}, &top, 1));
    MoveTo({100 + 20, 100 + 20});
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, child.m_hWnd, 100};
    ASSERT_TRUE(TrackMouseEvent(&track));

    // The hover time is 100 ms: nothing at 99 ms, and one more millisecond gives exactly one
    // hover.
    Wait(99);
    EXPECT_EQ(child.Count(WM_MOUSEHOVER), 0);
    Wait(1);
    EXPECT_EQ(child.Count(WM_MOUSEHOVER), 1);
    Wait(1000);
    EXPECT_EQ(child.Count(WM_MOUSEHOVER), 1) << "hover is one-shot";

    // (30,30) in top's client is still inside the child's 10..50 rectangle.
    MoveTo({100 + 30, 100 + 30});
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 0) << "still inside";
    MoveTo({100 + 150, 100 + 150});
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1);
    // Coming back in does not renew tracking, so a second exit gives no further leave.
    MoveTo({100 + 20, 100 + 20});
    MoveTo({100 + 150, 100 + 150});
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1) << "leave is one-shot too";
}

TEST_F(WindowInputTest, MovingRestartsTheHoverTime) {
    Recorder child(kMouse);
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 90, 90}, &top, 1));
    MoveTo({100 + 20, 100 + 20});
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER, child.m_hWnd, 100};
    TrackMouseEvent(&track);
    // The move at 60 ms restarts the 100 ms time: 60 ms later is 120 ms from the start but only 60
    // since the move, so there is no hover until 40 ms more.
    Wait(60);
    MoveTo({100 + 25, 100 + 25});
    Wait(60);
    EXPECT_EQ(child.Count(WM_MOUSEHOVER), 0);
    Wait(40);
    ASSERT_EQ(child.Count(WM_MOUSEHOVER), 1);
    // The hover point is in client coordinates: screen x 125 minus the child's origin 110 gives
    // 15.
    EXPECT_EQ(GET_X_LPARAM(child.seen.back().lParam), 15);
}

TEST_F(WindowInputTest, LeaveIsReportedAtOnceWhenThePointerIsElsewhere) {
    Recorder child(kMouse);
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 50, 50}, &top, 1));
    // The pointer is already outside the child when leave tracking is asked for, so the leave
    // comes on the next Pump with no move at all.
    MoveTo({100 + 150, 100 + 150});
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, child.m_hWnd, 0};
    TrackMouseEvent(&track);
    Pump();
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1);
}

TEST_F(WindowInputTest, ButtonClickSendsItsIdToTheParentOnlyWhenReleasedInside) {
    CButton button;
    // The click's WM_COMMAND must carry id 2005 in the low word of wParam, BN_CLICKED in the high
    // word and the button's handle in lParam.
    ASSERT_TRUE(button.Create(u"OK", WS_VISIBLE, CRect{10, 10, 60, 40}, &top, 2005));
    Pump();

    Click({100 + 20, 100 + 20});
    ASSERT_EQ(top.Count(WM_COMMAND), 1);
    EXPECT_EQ(LOWORD(top.seen.back().wParam), 2005);
    EXPECT_EQ(HIWORD(top.seen.back().wParam), BN_CLICKED);
    EXPECT_EQ(reinterpret_cast<HWND>(top.seen.back().lParam), button.m_hWnd);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // A second press holds capture; releasing at (150,150), outside the button's 10..60 × 10..40
    // rectangle, sends no command and still ends capture.
    MoveTo({100 + 20, 100 + 20});
    backend.PressButton();
    Pump();
    EXPECT_EQ(CWnd::GetCapture(), &button) << "a pressed button holds the mouse";
    MoveTo({100 + 150, 100 + 150});
    backend.ReleaseButton();
    Pump();
    EXPECT_EQ(top.Count(WM_COMMAND), 1) << "released outside: no click";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WindowInputTest, SpaceClicksAFocusedButton) {
    CButton button;
    ASSERT_TRUE(button.Create(u"OK", WS_VISIBLE, CRect{10, 10, 60, 40}, &top, 7));
    button.SetFocus();
    // A key down and up of space on the focused button make one click command to the parent.
    backend.Key(VK_SPACE, true);
    backend.Key(VK_SPACE, false);
    Pump();
    EXPECT_EQ(top.Count(WM_COMMAND), 1);
}

// Renumbers the right button to the left one for everything inside it.
class RightToLeft : public Recorder {
  public:
    RightToLeft() : Recorder(kMouse) {}
    // Logs the target of every message it sees and rewrites right-button messages in place;
    // returning FALSE lets dispatch go on with the changed message.
    BOOL PreTranslateMessage(MSG* msg) override {
        pre_translated.push_back(msg->hwnd);
        if (msg->message == WM_RBUTTONDOWN) {
            msg->message = WM_LBUTTONDOWN;
        } else if (msg->message == WM_RBUTTONUP) {
            msg->message = WM_LBUTTONUP;
        }
        return FALSE;
    }
    std::vector<HWND> pre_translated;
};

TEST_F(WindowInputTest, PreTranslationSeesEveryMessageOfItsChildrenAndMayRenumberIt) {
    RightToLeft frame;
    ASSERT_TRUE(frame.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(400, 100, 200, 200)));
    Recorder child(kMouse);
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{10, 10, 100, 100}, &frame, 1));
    Pump();

    // (20,20) in the frame's client is inside the child, which must get left presses only, because
    // the frame rewrote the right ones first.
    Click({400 + 20, 100 + 20}, platform::MouseButton::Right);
    EXPECT_EQ(child.Count(WM_RBUTTONDOWN), 0);
    EXPECT_EQ(child.Count(WM_RBUTTONUP), 0);
    EXPECT_EQ(child.Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(child.Count(WM_LBUTTONUP), 1);
    EXPECT_NE(std::find(frame.pre_translated.begin(), frame.pre_translated.end(), child.m_hWnd),
              frame.pre_translated.end())
        << "the parent's PreTranslateMessage ran for its child's message";

    frame.pre_translated.clear();
    // A posted user message to the child is pre-translated by the frame exactly once.
    child.PostMessage(WM_USER + 5);
    Pump();
    EXPECT_EQ(frame.pre_translated.size(), 1u) << "posted messages are pre-translated too";
}

TEST_F(WindowInputTest, PostedMessagesAndInputArriveInOrder) {
    // The child logs only these four messages, leaving out the move from MoveMouse.
    Recorder child({WM_USER + 1, WM_USER + 2, WM_LBUTTONDOWN, WM_USER + 3});
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, CRect{0, 0, 200, 200}, &top, 1));
    child.PostMessage(WM_USER + 1);
    child.PostMessage(WM_USER + 2);
    // Backend input comes between the posts; the child covers top's client area from (0,0), so
    // screen (110,110) hits it, and delivery must keep the order given.
    backend.MoveMouse({110, 110});
    backend.PressButton();
    child.PostMessage(WM_USER + 3);
    Pump();
    ASSERT_EQ(child.seen.size(), 4u);
    EXPECT_EQ(child.seen[0].message, WM_USER + 1u);
    EXPECT_EQ(child.seen[1].message, WM_USER + 2u);
    EXPECT_EQ(child.seen[2].message, WM_LBUTTONDOWN);
    EXPECT_EQ(child.seen[3].message, WM_USER + 3u);
}

// Backends report plain presses; the framework tells a double click by time, place and
// button, and a third press starts over.
TEST_F(WindowInputTest, SecondPressSoonAfterAndNearbyIsADoubleClick) {
    using platform::MouseButton;
    // Each case changes one thing: a 200 ms gap with a 1-pixel shift pairs, a right-button pair
    // pairs, 600 ms is too late and a 5-pixel shift is too far.
    const struct {
        const char* name;
        int wait_ms;
        base::Point second;
        MouseButton button;
        UINT message;
    } cases[] = {
        {"soon and near", 200, {151, 150}, MouseButton::Left, WM_LBUTTONDBLCLK},
        {"right button", 200, {150, 150}, MouseButton::Right, WM_RBUTTONDBLCLK},
        {"too late", 600, {150, 150}, MouseButton::Left, WM_LBUTTONDOWN},
        {"too far", 100, {155, 150}, MouseButton::Left, WM_LBUTTONDOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A second's gap before each first click keeps it from pairing with the click before.
        backend.AdvanceTime(1000);
        Click({150, 150}, c.button);
        backend.AdvanceTime(c.wait_ms);
        // Clearing after the first click leaves only the second click's messages for FirstPress.
        top.seen.clear();
        Click(c.second, c.button);
        EXPECT_EQ(FirstPress(), c.message);
    }
    backend.AdvanceTime(1000);
    // Three clicks 100 ms apart: the second is a double click, so the third must be a plain press.
    Click({150, 150});
    backend.AdvanceTime(100);
    Click({150, 150});
    backend.AdvanceTime(100);
    top.seen.clear();
    Click({150, 150});
    EXPECT_EQ(FirstPress(), WM_LBUTTONDOWN) << "a third press is a new click";
}

// The flags with a button message are the state once the event happened, as every backend
// reports it.
TEST_F(WindowInputTest, ButtonFlagsAreTheStateAfterTheEvent) {
    MoveTo({150, 150});
    // Shift is held through all four button events, so it is in every wParam.
    backend.SetModifiers(platform::modifier::kShift);
    backend.PressButton(platform::MouseButton::Left);
    backend.PressButton(platform::MouseButton::Right);
    backend.ReleaseButton(platform::MouseButton::Left);
    backend.ReleaseButton(platform::MouseButton::Right);
    Pump();
    // Each wParam holds the button just pressed and lacks the one just released: after the left
    // release only right and shift remain.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
        {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_SHIFT},
        {WM_LBUTTONUP, MK_RBUTTON | MK_SHIFT},
        {WM_RBUTTONUP, MK_SHIFT},
    };
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const auto& s : top.seen) {
        // Moves and capture changes are left out so only button messages and their flags are
        // compared.
        if (s.message != WM_MOUSEMOVE && s.message != WM_CAPTURECHANGED) {
            seen.emplace_back(s.message, s.wParam);
        }
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowInputTest, MessagesForADestroyedWindowAreDropped) {
    auto child = std::make_unique<Recorder>(std::vector<UINT>{WM_USER});
    ASSERT_TRUE(child->Create(WS_CHILD | WS_VISIBLE, CRect{0, 0, 10, 10}, &top, 1));
    // The handle is kept for the checks after the recorder is gone.
    HWND stale = child->m_hWnd;
    child->PostMessage(WM_USER);
    // The window is destroyed with a WM_USER still queued, which the Pump must drop rather than
    // deliver to the deleted recorder.
    child.reset();
    Pump();
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_FALSE(PostMessage(stale, WM_USER));
}

TEST_F(WindowInputTest, SystemMoveFollowsThePointerAndReportsTheMove) {
    MoveTo({100 + 50, 100 + 50});
    backend.PressButton();
    Pump();
    // A system move starts with the button down, and the popup then follows the pointer until
    // release.
    top.SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION);
    MoveTo({100 + 80, 100 + 70});
    backend.ReleaseButton();
    Pump();
    CRect rect;
    top.GetWindowRect(&rect);
    // The pointer went from (150,150) to (180,170), a shift of (30,20), so the popup moves from
    // (100,100) to (130,120) and keeps its size.
    EXPECT_EQ(rect, CRect::FromXywh(130, 120, 200, 200));
    ASSERT_GE(top.Count(WM_MOVE), 1);
    EXPECT_EQ(GET_X_LPARAM(top.seen.back().lParam), 130);
}

TEST_F(WindowInputTest, TransparentPixelsOfALayeredWindowLetClicksThrough) {
    Recorder layered(kMouse);
    // The layered popup covers the same screen rectangle as top, and the test expects it to take
    // clicks over its painted pixels.
    ASSERT_TRUE(layered.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(100, 100, 100, 100), nullptr,
                               0, WS_EX_LAYERED));
    auto picture = base::Bitmap::Create(100, 100);
    // Only the left half (0..50) is painted; the right half is left unfilled.
    base::Graphics::FromBitmap(*picture)->FillRectangle(base::Color::FromArgb(255, 200, 0, 0),
                                                        CRect{0, 0, 50, 100});
    ASSERT_TRUE(layered.UpdateLayeredWindow(*picture, {100, 100}));
    Pump();

    Click({100 + 10, 100 + 10});
    EXPECT_EQ(layered.Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 0);
    // (80,10) is in the unfilled half, so the press passes to top below.
    Click({100 + 80, 100 + 10});
    EXPECT_EQ(layered.Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 1) << "the window below got the transparent click";
}

TEST_F(WindowInputTest, DisabledTopLevelTakesNoInput) {
    // A disabled top-level gets no press, and enabling it again restores input.
    top.EnableWindow(FALSE);
    Click({150, 150});
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 0);
    top.EnableWindow(TRUE);
    Click({150, 150});
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 1);
}

}  // namespace
