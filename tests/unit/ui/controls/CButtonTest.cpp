#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/unit/support/FrameworkFixture.h"
#include "ui/controls/CButton.h"

namespace {

constexpr UINT kId = 31;
constexpr DWORD kLeftText = 0x20;  // BS_LEFTTEXT: a flag above the type, not a type
constexpr base::Point kInside{20, 20};
constexpr base::Point kOutside{150, 80};

// A button that notes its state each time it hears that the state changed.
class StateLog : public CButton {
  public:
    struct Entry {
        UINT state;
        bool enabled;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;

  protected:
    void OnStateChanged() override {
        entries.push_back({GetState(), IsWindowEnabled() != FALSE});
        CButton::OnStateChanged();
    }
};

class ButtonTest : public test::FrameworkTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(0, 0, 200, 100)));
        Pump();
    }

    void Make(DWORD style) {
        button = std::make_unique<StateLog>();
        ASSERT_TRUE(button->Create(u"", WS_VISIBLE | style, CRect{10, 10, 60, 40}, &parent, kId));
        Pump();
    }

    void Press() {
        backend.PressButton();
        Pump();
    }
    void Release() {
        backend.ReleaseButton();
        Pump();
    }
    void Key(bool down) {
        backend.Key(VK_SPACE, down);
        Pump();
    }

    int Clicks() const { return parent.Count(WM_COMMAND); }

    test::Recorder parent{{WM_COMMAND}};
    std::unique_ptr<StateLog> button;
};

TEST_F(ButtonTest, ClickChangesTheCheckOfAutoStylesOnly) {
    const struct {
        const char* name;
        DWORD style;
        int after_one, after_two;
    } cases[] = {
        {"push button", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"default push button", BS_DEFPUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"owner-drawn", BS_OWNERDRAW, BST_UNCHECKED, BST_UNCHECKED},
        {"check box: its owner checks it", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {"radio button: its owner checks it", BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"auto check box", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {"auto check box, text on the left", BS_AUTOCHECKBOX | kLeftText, BST_CHECKED,
         BST_UNCHECKED},
        {"auto radio button", BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
    };
    int clicks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.style);
        Click(kInside);
        EXPECT_EQ(button->GetCheck(), c.after_one);
        Wait(1000);  // no double click
        Click(kInside);
        EXPECT_EQ(button->GetCheck(), c.after_two);
        clicks += 2;
        EXPECT_EQ(Clicks(), clicks) << "every click is reported";
        MoveTo(kOutside);
    }
}

// Each step of a press and what the button's state is after it: hot while the pointer rests on
// it, pushed while held with the pointer over it. OnStateChanged hears each change, once.
TEST_F(ButtonTest, PressFollowsThePointerAndClicksOnlyWhenReleasedOverTheButton) {
    struct Step {
        const char* what;
        std::function<void()> act;
        UINT state;
        int clicks;
        bool holds_mouse;
    };
    const UINT hot = BST_HOT;
    const UINT pushed = BST_PUSHED;
    const std::vector<Step> steps = {
        {"pointer arrives", [&] { MoveTo(kInside); }, 0, 0, false},
        {"rests for the hover time", [&] { Wait(1); }, hot, 0, false},
        {"pressed", [&] { Press(); }, hot | pushed, 0, true},
        {"dragged off", [&] { MoveTo(kOutside); }, 0, 0, true},
        {"dragged back", [&] { MoveTo(kInside); }, pushed, 0, true},
        {"rests again", [&] { Wait(1); }, hot | pushed, 0, true},
        {"released over it", [&] { Release(); }, hot, 1, false},
        {"pressed again", [&] { Press(); }, hot | pushed, 1, true},
        {"dragged off again", [&] { MoveTo(kOutside); }, 0, 1, true},
        {"released off it", [&] { Release(); }, 0, 1, false},
        {"back over it", [&] { MoveTo(kInside); }, 0, 1, false},
        {"rests", [&] { Wait(1); }, hot, 1, false},
        {"pressed once more", [&] { Press(); }, hot | pushed, 1, true},
        {"another window takes the mouse", [&] { parent.SetCapture(); }, hot, 1, false},
        {"released", [&] { Release(); }, hot, 1, false},
        {"pointer leaves", [&] { MoveTo(kOutside); }, 0, 1, false},
    };
    Make(BS_PUSHBUTTON);
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(button->GetState(), step.state) << step.what;
        EXPECT_EQ(Clicks(), step.clicks) << step.what;
        EXPECT_EQ(CWnd::GetCapture() == button.get(), step.holds_mouse) << step.what;
        if (!button->entries.empty()) {
            EXPECT_EQ(button->entries.back().state, step.state) << step.what << ": not heard";
        }
    }
    for (std::size_t i = 1; i < button->entries.size(); ++i) {
        EXPECT_NE(button->entries[i], button->entries[i - 1]) << "a change heard twice, at " << i;
    }
}

TEST_F(ButtonTest, SpacePressesAFocusedButtonUntilItLosesTheFocus) {
    Make(BS_PUSHBUTTON);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, u"", WS_CHILD | WS_VISIBLE, CRect{100, 10, 150, 40}, &parent, 8));
    button->SetFocus();
    Key(true);
    EXPECT_EQ(button->GetState(), static_cast<UINT>(BST_PUSHED));
    other.SetFocus();
    EXPECT_EQ(button->GetState(), 0u) << "a button that lost the focus is not held";
    Key(false);
    button->SetFocus();
    Key(false);
    EXPECT_EQ(Clicks(), 0);

    Key(true);
    Key(false);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonTest, EnablingAndDisablingAreHeardAndEndAHover) {
    Make(BS_PUSHBUTTON);
    MoveTo(kInside);
    Wait(1);
    ASSERT_EQ(button->GetState(), static_cast<UINT>(BST_HOT));
    button->entries.clear();
    button->EnableWindow(FALSE);
    Pump();
    button->EnableWindow(TRUE);
    Pump();
    const std::vector<StateLog::Entry> expected = {{BST_HOT, false}, {0, false}, {0, true}};
    EXPECT_EQ(button->entries, expected);
}

}  // namespace
