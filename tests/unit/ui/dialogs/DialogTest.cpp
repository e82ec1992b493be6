#include <gtest/gtest.h>

#include "tests/unit/support/ColorAssertions.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/controls/CButton.h"
#include "ui/controls/CHotKeyCtrl.h"
#include "ui/controls/CStatic.h"
#include "ui/dialogs/CDataExchange.h"
#include "ui/dialogs/CDialogEx.h"
#include "ui/drawing/CBrush.h"

namespace {

DialogTemplate Parse(std::string_view text) {
    std::string error;
    auto parsed = DialogTemplate::Parse(text, &error);
    EXPECT_TRUE(parsed.has_value()) << error;
    return parsed.value_or(DialogTemplate{});
}

constexpr std::string_view kKeyDialog = R"(# a small dialog with a caption
style 0x80C800C8
rect 0 0 217 68
font 8 "MS Shell Dlg"
caption "设置老板键"
item 1003 "msctls_hotkey32" "" 0x50810000 0 23 26 96 16
item 1 "Button" "确定" 0x50010001 0 131 26 55 17
item 1005 "Static" "Static" 0x50020000 0 44 2 50 20
)";

TEST(DialogTemplateTest, ReadsStylesFontCaptionAndItems) {
    const DialogTemplate t = Parse(kKeyDialog);
    EXPECT_EQ(t.style, 0x80C800C8u);
    EXPECT_EQ(t.cx, 217);
    EXPECT_EQ(t.cy, 68);
    EXPECT_EQ(t.font_points, 8);
    EXPECT_EQ(t.font_face, u"MS Shell Dlg");
    EXPECT_EQ(t.caption, u"设置老板键");
    ASSERT_EQ(t.items.size(), 3u);
    EXPECT_EQ(t.items[0].class_name, u"msctls_hotkey32");
    EXPECT_EQ(t.items[1].text, u"确定");
    EXPECT_EQ(t.items[1].style, 0x50010001u);
    EXPECT_EQ(t.items[2].id, 1005u);
    EXPECT_EQ(t.items[2].cy, 20);
}

TEST(DialogTemplateTest, RejectsLinesItCannotRead) {
    const char* broken[] = {
        "style banana",           "rect 0 0 10",
        "caption \"unterminated", "item 5 \"Button\" \"x\" 0x50000000 0 1 2 3",
        "rect 0 0 10 10 extra",   "colour 3",
        "style 0x1FFFFFFFF",
    };
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(DialogTemplate::Parse(text, &error).has_value()) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(DialogUnitsTest, ConvertsWithTheFontsBaseUnits) {
    const struct {
        DialogUnits units;
        int x, y, cx, cy;
        CRect pixels;
    } cases[] = {
        {{6, 13}, 0, 0, 444, 289, CRect{0, 0, 666, 470}},
        {{6, 13}, 23, 26, 96, 16, CRect::FromXywh(35, 42, 144, 26)},
        {{7, 16}, 131, 26, 55, 17, CRect::FromXywh(229, 52, 96, 34)},
        {{6, 13}, -2, -3, 1, 1, CRect::FromXywh(-3, -5, 2, 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.units.ToPixels(c.x, c.y, c.cx, c.cy), c.pixels);
    }
}

class KeyDialog : public CDialogEx {
  public:
    CHotKeyCtrl hot_key;
    CStatic label;
    int ok = 0;
    int cancel = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override {
        CDialogEx::DoDataExchange(dx);
        DDX_Control(dx, 1003, hot_key);
        DDX_Control(dx, 1005, label);
    }
    void OnOK() override { ++ok; }
    void OnCancel() override { ++cancel; }
};

class DialogTest : public test::FrameworkTest {};

TEST_F(DialogTest, ItemsAreBuiltFromTheTemplateAndBoundToMembers) {
    KeyDialog dialog;
    dialog.InitFromTemplate(Parse(kKeyDialog));
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.hot_key.GetSafeHwnd(), dialog.GetDlgItem(1003)->GetSafeHwnd());
    EXPECT_EQ(dialog.GetDlgItem(1003), &dialog.hot_key);
    EXPECT_EQ(dialog.GetDlgItem(1005), &dialog.label);
    EXPECT_NE(dynamic_cast<CButton*>(dialog.GetDlgItem(IDOK)), nullptr);
    CRect rect;
    dialog.hot_key.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    EXPECT_EQ(rect, dialog.Units().ToPixels(23, 26, 96, 16));
    EXPECT_GT(dialog.Units().base_x, 3);
    EXPECT_GT(dialog.Units().base_y, 8);
}

TEST_F(DialogTest, EnterEscapeAndCloseReachOkAndCancel) {
    KeyDialog dialog;
    dialog.InitFromTemplate(Parse(kKeyDialog));
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    dialog.hot_key.SetFocus();
    Pump();

    backend.Key(VK_RETURN, true);
    Pump();
    EXPECT_EQ(dialog.ok, 1);
    backend.Key(VK_ESCAPE, true);
    Pump();
    EXPECT_EQ(dialog.cancel, 1);
    backend.Windows().back()->sink.OnNativeCloseRequest();
    Pump();
    EXPECT_EQ(dialog.cancel, 2);
    EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "the handlers chose not to end the dialog";
}

TEST_F(DialogTest, HotKeyFieldTakesTheCombinationTyped) {
    KeyDialog dialog;
    dialog.InitFromTemplate(Parse(kKeyDialog));
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    dialog.hot_key.SetFocus();
    const unsigned ctrl_alt = platform::modifier::kControl | platform::modifier::kAlt;
    backend.Key(VK_CONTROL, true, platform::modifier::kControl);
    backend.Key('B', true, ctrl_alt, U'b');
    Pump();
    EXPECT_EQ(dialog.hot_key.GetHotKey(), 0x0642u);
    WORD key = 0;
    WORD modifiers = 0;
    dialog.hot_key.GetHotKey(key, modifiers);
    EXPECT_EQ(key, 0x42);
    EXPECT_EQ(modifiers, HOTKEYF_CONTROL | HOTKEYF_ALT);

    dialog.hot_key.SendMessage(HKM_SETHOTKEY, 0x017B);
    EXPECT_EQ(dialog.hot_key.SendMessage(HKM_GETHOTKEY), 0x017B);
    backend.Key(VK_BACK, true);
    Pump();
    EXPECT_EQ(dialog.hot_key.GetHotKey(), 0u) << "Backspace clears the field";
}

// Answers every colour request for the dialog itself, the way a skinned window does.
class PaintedDialog : public CDialogEx {
  public:
    CBrush own{RGB(10, 20, 30)};

  protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
        if (wnd == this) {
            return own;
        }
        return CDialogEx::OnCtlColor(dc, wnd, kind);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedDialog, CDialogEx)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A label that answers its own colour request, reflected back from its parent.
class ColouredLabel : public CStatic {
  public:
    CBrush brush{RGB(0, 0, 255)};
    int requests = 0;

  protected:
    HBRUSH CtlColor(CDC* dc, UINT) {
        ++requests;
        dc->SetTextColor(RGB(255, 255, 255));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouredLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(DialogTest, ColourRequestsAreReflectedToTheControlThatAsks) {
    PaintedDialog dialog;
    dialog.InitFromTemplate(Parse("style 0x80000000\nrect 0 0 100 50\n"));
    ASSERT_TRUE(dialog.Create());
    ColouredLabel label;
    CStatic plain;
    ASSERT_TRUE(label.Create(u"", WS_VISIBLE, CRect{10, 10, 40, 30}, &dialog, 5));
    ASSERT_TRUE(plain.Create(u"", WS_VISIBLE, CRect{50, 10, 80, 30}, &dialog, 6));
    dialog.ShowWindow(SW_SHOW);
    Pump();

    EXPECT_GE(label.requests, 1);
    const auto* window = backend.Windows().back();
    CRect dlg;
    dialog.GetWindowRect(&dlg);
    const auto at = [&](int x, int y) { return window->PixelAt({dlg.left + x, dlg.top + y}); };
    EXPECT_EQ(at(20, 20), base::Color::FromArgb(255, 0, 0, 255)) << "the label's own brush";
    EXPECT_EQ(at(5, 40), base::Color::FromArgb(255, 10, 20, 30))
        << "the dialog's answer for itself";
    EXPECT_EQ(at(60, 20), ToColor(kDialogFaceColor)) << "a plain label gets the default colours";
}

// A modal dialog with nothing in it; runs a step once its loop is going.
class EmptyDialog : public CDialog {
  public:
    std::function<void()> on_init;
    int ok = 0;

  protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (on_init) {
            PostMessage(WM_USER + 9);
        }
        return TRUE;
    }
    LRESULT OnStep(WPARAM, LPARAM) {
        on_init();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EmptyDialog, CDialog)
ON_MESSAGE(WM_USER + 9, OnStep)
END_MESSAGE_MAP()

TEST_F(DialogTest, EndDialogEndsTheModalLoopWithItsResult) {
    EmptyDialog dialog;
    dialog.InitFromTemplate(Parse("style 0x80000000\nrect 0 0 100 50\n"));
    dialog.on_init = [&] { dialog.EndDialog(IDOK); };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, QuitEndsTheInnerModalLoopThenTheOuterOne) {
    EmptyDialog outer;
    EmptyDialog inner;
    outer.InitFromTemplate(Parse("style 0x80000000\nrect 0 0 100 50\n"));
    bool inner_returned = false;
    outer.on_init = [&] {
        inner.InitFromTemplate(Parse("style 0x80000000\nrect 0 0 60 30\n"), &outer);
        inner.on_init = [] { PostQuitMessage(3); };
        inner.DoModal();
        inner_returned = true;
        EXPECT_TRUE(outer.IsWindowEnabled()) << "the owner is enabled again";
    };
    outer.DoModal();
    EXPECT_TRUE(inner_returned);
    EXPECT_EQ(outer.m_hWnd, nullptr);
    EXPECT_EQ(ui::Framework::Get().Queue().ExitCode(), 3);
}

TEST_F(DialogTest, ModalLoopSleepsInTheBackendUntilInputArrives) {
    EmptyDialog dialog;
    dialog.InitFromTemplate(Parse("style 0x80000000\nrect 0 0 100 50\n"));
    int waits = 0;
    backend.Then([&] { ++waits; });
    backend.Then([&] {
        ++waits;
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(waits, 2);
}

// The native frame follows the template's styles: a modal frame is a dialog's, a sizing border
// and the caption's buttons only where the style asks for them (the buttons need the system
// menu), and only a dialog DoModal runs for an owner is modal: one without an owner (the
// launcher) keeps no other window from input.
TEST_F(DialogTest, TheNativeFrameFollowsTheTemplatesStylesAndTheModalLoop) {
    const struct {
        const char* style;
        bool run_modal, owned;
        bool modal, caption, dialog_frame, resizable, minimize_box, maximize_box;
    } cases[] = {
        // a modal frame with a close box; the same modeless, and modal without an owner
        {"0x80C800C8", true, true, true, true, true, false, false, false},
        {"0x80C800C8", false, true, false, true, true, false, false, false},
        {"0x80C800C8", true, false, false, true, true, false, false, false},
        // a sizing border and both boxes; a minimise box alone; boxes without a menu
        {"0x80CF0000", true, true, true, true, false, true, true, true},
        {"0x80CA0000", false, true, false, true, false, false, true, false},
        {"0x80C30000", false, true, false, true, false, false, false, false},
        // no caption at all
        {"0x80000048", true, true, true, false, false, false, false, false},
    };
    EmptyDialog owner;
    owner.InitFromTemplate(Parse("style 0x80000000\nrect 0 0 300 200\n"));
    ASSERT_TRUE(owner.Create());
    owner.ShowWindow(SW_SHOW);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + (c.run_modal ? " run modal" : " modeless") +
                     (c.owned ? " with an owner" : ""));
        EmptyDialog dialog;
        dialog.InitFromTemplate(Parse(std::string("style ") + c.style + "\nrect 0 0 100 50\n"),
                                c.owned ? &owner : nullptr);
        platform::NativeWindowOptions frame;
        bool made = false;
        const auto look = [&] {
            dialog.ShowWindow(SW_SHOW);
            const auto& windows = backend.Windows();
            made = !windows.empty();
            if (made) {
                frame = windows.back()->options;
            }
        };
        if (c.run_modal) {
            dialog.on_init = [&] {
                look();
                dialog.EndDialog(IDOK);
            };
            dialog.DoModal();
        } else {
            ASSERT_TRUE(dialog.Create());
            look();
            dialog.DestroyWindow();
        }
        ASSERT_TRUE(made);
        EXPECT_EQ(frame.modal, c.modal);
        EXPECT_EQ(frame.caption, c.caption);
        EXPECT_EQ(frame.dialog_frame, c.dialog_frame);
        EXPECT_EQ(frame.resizable, c.resizable);
        EXPECT_EQ(frame.minimize_box, c.minimize_box);
        EXPECT_EQ(frame.maximize_box, c.maximize_box);
    }
    owner.DestroyWindow();
}

// A dialog's first control takes the keyboard from whichever window had it, and when a modal
// dialog goes its owner takes it back.
TEST_F(DialogTest, TheFirstControlTakesTheKeyboardAndTheOwnerGetsItBack) {
    KeyDialog owner;
    owner.InitFromTemplate(Parse(kKeyDialog));
    ASSERT_TRUE(owner.Create());
    owner.ShowWindow(SW_SHOW);
    const platform::headless::HeadlessWindow* owner_native = backend.focused;
    ASSERT_NE(owner_native, nullptr);
    owner.GetDlgItem(IDOK)->SetFocus();
    Pump();
    KeyDialog other;
    other.InitFromTemplate(Parse(kKeyDialog));
    ASSERT_TRUE(other.Create());
    EXPECT_EQ(CWnd::GetFocus(), &other.hot_key) << "a modeless dialog made after the owner";
    owner.GetDlgItem(IDOK)->SetFocus();

    KeyDialog modal;
    modal.InitFromTemplate(Parse(kKeyDialog), &owner);
    CWnd* focus_inside = nullptr;
    const platform::headless::HeadlessWindow* keyboard_in = nullptr;
    backend.Then([&] {
        focus_inside = CWnd::GetFocus();
        keyboard_in = backend.focused;
        modal.EndDialog(IDCANCEL);
    });
    modal.DoModal();
    EXPECT_EQ(focus_inside, &modal.hot_key);
    ASSERT_NE(keyboard_in, nullptr);
    EXPECT_NE(keyboard_in, owner_native) << "the modal dialog has the keyboard";
    EXPECT_EQ(CWnd::GetFocus(), &owner.hot_key) << "its first control, as the owner gets it back";
    EXPECT_EQ(backend.focused, owner_native);
    other.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
