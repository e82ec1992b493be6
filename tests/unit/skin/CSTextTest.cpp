/*
 * Tests CSText, a static label with its own colours and font, inside a dialog built from a text
 * template whose item 1005 is bound to the label through DDX. The dialog answers every colour
 * request with a dark brush and the same text colour, so any use of the parent's answer would
 * show. Helpers read the label's screen pixels off the backend's last window. InkOn counts the
 * pixels that differ from a ground colour and boxes them, and CountNear counts the pixels within
 * 40 per channel of a colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "skin/CSText.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/dialogs/CDataExchange.h"
#include "ui/dialogs/CDialogEx.h"

namespace {

using base::Color;

constexpr Color kWhite = Color::FromArgb(255, 255, 255, 255);
constexpr Color kBlack = Color::FromArgb(255, 0, 0, 0);

// A window like the game window: it answers every colour request with its own dark brush, and
// binds the label to its template item 1005.
class GameLikeDialog : public CDialogEx {
  public:
    CSText title;
    // This dark colour differs from both white and black, so pixels in it would show that the
    // parent's brush was used.
    CBrush dark{RGB(40, 0, 0)};

  protected:
    void DoDataExchange(CDataExchange* dx) override {
        CDialogEx::DoDataExchange(dx);
        DDX_Control(dx, 1005, title);
    }
    // The text colour matches the brush, so text painted with the parent's answer would vanish
    // into its ground.
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT) {
        dc->SetTextColor(RGB(40, 0, 0));
        return dark;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GameLikeDialog, CDialogEx)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

constexpr std::string_view kTemplate = R"(style 0x80000000
rect 0 0 200 60
font 9 "MS Shell Dlg"
item 1005 "Static" "" 0x50020000 0 10 10 120 30
)";

class STextTest : public test::FrameworkTest {
  protected:
    void SetUp() override {
        std::string error;
        auto parsed = DialogTemplate::Parse(kTemplate, &error);
        ASSERT_TRUE(parsed.has_value()) << error;
        // The template must be set before Create, which builds the window and its item 1005 from
        // it.
        dialog.InitFromTemplate(*parsed);
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(SW_SHOW);
        Pump();
        // Checks that DDX bound the template's static to the title member, so calls on title act
        // on the window shown.
        ASSERT_EQ(dialog.GetDlgItem(1005), &dialog.title);
    }

    CRect LabelOnScreen() const {
        CRect r;
        dialog.title.GetWindowRect(&r);
        return r;
    }
    Color At(int x, int y) const {
        const CRect r = LabelOnScreen();
        // The dialog is taken to be the backend's last window, so label coordinates are offset by
        // the label's screen rectangle.
        return backend.Windows().back()->PixelAt({r.left + x, r.top + y});
    }
    // The label's pixels that differ from its ground, and the box around them.
    struct Ink {
        int pixels = 0;
        int ground = 0;  // pixels of exactly the ground colour
        // The box starts inverted so the first ink pixel sets every side.
        CRect box{1000, 1000, -1, -1};
    };
    Ink InkOn(Color ground) const {
        Ink ink;
        const CRect r = LabelOnScreen();
        for (int y = 0; y < r.Height(); ++y) {
            for (int x = 0; x < r.Width(); ++x) {
                if (At(x, y) == ground) {
                    ++ink.ground;
                    continue;
                }
                ++ink.pixels;
                ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y),
                           std::max(ink.box.right, x + 1), std::max(ink.box.bottom, y + 1)};
            }
        }
        return ink;
    }
    // How many pixels are close to the colour.
    int CountNear(Color color) const {
        int count = 0;
        const CRect r = LabelOnScreen();
        for (int y = 0; y < r.Height(); ++y) {
            for (int x = 0; x < r.Width(); ++x) {
                const Color c = At(x, y);
                // Counting within 40 on each channel lets antialiased text edges count toward the
                // colour.
                count += std::abs(c.R() - color.R()) < 40 && std::abs(c.G() - color.G()) < 40 &&
                         std::abs(c.B() - color.B()) < 40;
            }
        }
        return count;
    }

    GameLikeDialog dialog;
};

TEST_F(STextTest, BlackOnWhiteUntilColoursAreChosenWhateverTheParentAnswers) {
    dialog.title.SetWindowText(u"MMMM");
    Pump();
    const CRect r = LabelOnScreen();
    // White corners, even though the parent answers dark red, show that the label does not use the
    // parent's colours until colours are chosen.
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(r.Width() - 1, r.Height() - 1), kWhite);
    const Ink ink = InkOn(kWhite);
    EXPECT_GT(ink.pixels, 20);
    EXPECT_GT(CountNear(kBlack), 10) << "black text";
}

TEST_F(STextTest, ChosenColoursFillTheWholeLabelAndDrawTheText) {
    dialog.title.SetWindowText(u"MMMM");
    dialog.title.SetBackColor(RGB(0, 0, 0));
    dialog.title.SetForeColor(RGB(255, 255, 255));
    Pump();
    const CRect r = LabelOnScreen();
    for (base::Point p : {base::Point{0, 0},
                          {r.Width() - 1, 0},
                          {0, r.Height() - 1},
                          {r.Width() - 1, r.Height() - 1}}) {
        EXPECT_EQ(At(p.x, p.y), kBlack) << p.x << "," << p.y;
    }
    const Ink ink = InkOn(kBlack);
    EXPECT_GT(CountNear(kWhite), 10) << "white text";
    // Ground pixels must outnumber ink three to one, so black fills the label beyond the text and
    // not only behind it.
    EXPECT_GT(ink.ground, ink.pixels * 3) << "the ground beyond the text is black";

    // Changing only the back colour must repaint the whole label, which is checked at its far
    // corner.
    dialog.title.SetBackColor(RGB(0, 0, 255));
    Pump();
    EXPECT_EQ(At(r.Width() - 1, r.Height() - 1), Color::FromArgb(255, 0, 0, 255));
}

TEST_F(STextTest, NewTextIsDrawnWithTheCurrentColoursAndFont) {
    dialog.title.SetBackColor(RGB(0, 0, 0));
    dialog.title.SetForeColor(RGB(255, 255, 255));
    dialog.title.SetFontParams(-20, 0, FW_BOLD, 0, 0, 0, u"宋体");
    dialog.title.SetWindowText(u"M");
    Pump();
    const Ink one = InkOn(kBlack);
    dialog.title.SetWindowText(u"MMM");
    Pump();
    const Ink three = InkOn(kBlack);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_GT(CountNear(kWhite), 10);
    // Three Ms must span more than twice the width of one M, showing that the new text was painted
    // in place of the old.
    EXPECT_GT(three.box.Width(), one.box.Width() * 2);
    EXPECT_GE(three.box.Height(), 12) << "still the 20-pixel font";
}

TEST_F(STextTest, EachFontCallReplacesTheLabelsFontAndTheDialogsFontIsLeftAlone) {
    const auto font_of = [](CWnd& wnd) {
        return reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT));
    };
    const HFONT dialog_font = font_of(dialog);
    ASSERT_NE(dialog_font, nullptr);
    EXPECT_EQ(font_of(dialog.title), dialog_font) << "the label starts with the dialog's font";

    dialog.title.SetWindowText(u"MMMM");
    dialog.title.SetFontParams(-10, 0, FW_NORMAL, 0, 0, 0, u"宋体");
    Pump();
    const HFONT small = font_of(dialog.title);
    const int small_height = InkOn(kWhite).box.Height();
    dialog.title.SetFontParams(-24, 0, FW_NORMAL, 1, 0, 0, u"宋体");
    Pump();
    const HFONT large = font_of(dialog.title);
    ASSERT_NE(large, nullptr);
    // Each SetFontParams call makes a new font, so the handle changes.
    EXPECT_NE(large, small);
    EXPECT_EQ(large->logfont.lfHeight, -24);
    EXPECT_EQ(large->logfont.lfItalic, 1);
    EXPECT_EQ(large->logfont.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(std::u16string_view(large->logfont.lfFaceName), u"宋体");
    EXPECT_GT(InkOn(kWhite).box.Height(), small_height);

    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    dialog.title.SetFontIndirect(lf);
    EXPECT_EQ(font_of(dialog.title)->logfont.lfWeight, FW_BOLD);
    EXPECT_EQ(font_of(dialog), dialog_font);
    // The dialog's font keeps its -12 height, so replacing the label's font twice left the
    // dialog's own font unchanged.
    EXPECT_EQ(dialog_font->logfont.lfHeight, -12) << "the dialog's font is still whole";
}

TEST_F(STextTest, CreatedLabelTakesTheMouseAndAFontChosenBeforeItHasAWindow) {
    CSText label;
    label.SetFontParams(-18, 0, FW_NORMAL, 0, 0, 0, u"宋体");
    ASSERT_TRUE(label.Create(u"MM", WS_VISIBLE, CRect{0, 50, 60, 80}, &dialog));
    // The style passed holds only WS_VISIBLE, so the SS_NOTIFY bit is one that Create added
    // itself.
    EXPECT_NE(label.GetStyle() & SS_NOTIFY, 0u);
    const HFONT font = reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->logfont.lfHeight, -18);
}

}  // namespace
