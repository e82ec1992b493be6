/*
 * Tests CImageButton, a child window drawn from skin pictures with an optional white caption,
 * inside a popup parent that SetUp creates on the framework's test backend. Make creates a button
 * at kAt, gives it its pictures and pumps messages. The tests then move, press and release the
 * mouse through the backend and read the parent's pixels, offset by kAt, to judge what was drawn.
 * OverBlack renders the expected picture, ShowsAt compares it pixel by pixel, and the parent
 * Recorder counts WM_COMMAND messages to see clicks. The fixture holds one button at a time, so
 * each Make replaces the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "base/TextEncoding.h"
#include "skin/CImageButton.h"
#include "skin/LoadSkinImage.h"
#include "tests/unit/support/ColorAssertions.h"
#include "tests/unit/support/FrameworkFixture.h"

namespace {

using base::Color;

constexpr Color kBlack = Color::FromArgb(255, 0, 0, 0);
constexpr UINT kId = 42;
constexpr base::Point kAt{10, 10};  // the button's place in its parent, which is at (0, 0)

// The picture as the button shows it: its own pixels over black.
std::unique_ptr<base::Bitmap> OverBlack(std::uint16_t number) {
    auto image = LoadSkinImage(number);
    const int w = static_cast<int>(image->GetWidth());
    const int h = static_cast<int>(image->GetHeight());
    auto bitmap = base::Bitmap::Create(w, h);
    auto g = base::Graphics::FromBitmap(*bitmap);
    // Filling black first means any transparent picture pixels come out black in the expected
    // bitmap, matching the ground the button is compared against.
    g->FillRectangle(kBlack, {0, 0, w, h});
    g->DrawImage(*image, 0, 0, w, h);
    return bitmap;
}

// How the button measures its caption.
CSize CaptionExtent(std::u16string_view caption) {
    LOGFONTW lf{};
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    // The face is copied character by character into the zero-initialised array, so lfFaceName
    // stays null-terminated.
    const std::u16string_view face = u"宋体";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    CFont font;
    font.CreateFontIndirect(&lf);
    CDC dc(nullptr);
    dc.SelectObject(font);
    return dc.GetTextExtent(caption);
}

class ImageButtonTest : public test::FrameworkTest {
  protected:
    void SetUp() override {
        // At reads the backend's last window, which is this popup. Placing it at the origin makes
        // a window pixel at kAt plus an offset the button's own pixel.
        ASSERT_TRUE(parent.Create(WS_POPUP | WS_VISIBLE, CRect::FromXywh(0, 0, 300, 100)));
        Pump();
    }

    // A button as the game window makes them: on the heap, owned by the test.
    CImageButton& Make(const char16_t* caption, UINT normal, UINT hover = 0, UINT disabled = 0,
                       DWORD style = 0) {
        // Assigning drops the previous button, and its window with it, so a loop of cases never
        // leaves two buttons on the parent.
        button = std::make_unique<CImageButton>();
        // The 5 × 5 size is replaced when pictures set the button's size. With no usable normal or
        // disabled picture it is kept, as one sizing case checks.
        EXPECT_TRUE(button->Create(caption, WS_CHILD | WS_VISIBLE | style,
                                   CRect::FromXywh(kAt.x, kAt.y, 5, 5), &parent, kId));
        button->SetImages(normal, hover, disabled);
        // Pumping lets the sizing and the first paint finish before the caller reads any pixels.
        Pump();
        return *button;
    }

    CSize Size() const {
        CRect r;
        button->GetWindowRect(&r);
        return {r.Width(), r.Height()};
    }

    Color At(int x, int y) const {
        return backend.Windows().back()->PixelAt({kAt.x + x, kAt.y + y});
    }

    // The picture's pixels at (x, y) of the button, and black on the row and column a push
    // leaves uncovered.
    testing::AssertionResult ShowsAt(const base::Bitmap& picture, int x, int y) const {
        const int w = static_cast<int>(picture.GetWidth());
        const int h = static_cast<int>(picture.GetHeight());
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                // ColorNear allows a difference of 2 per channel, so small blending differences do
                // not fail the match.
                auto near = test::ColorNear(At(x + px, y + py), picture.GetPixel(px, py), 2);
                if (!near) {
                    return near << " at picture pixel " << px << "," << py;
                }
            }
        }
        // After a push the uncovered column and row are sampled at the picture's middle, and they
        // must be exactly black. For example, a push of (1, 1) with a 22 × 22 picture checks At(0,
        // 12) and At(12, 0).
        if (x > 0 && At(0, y + h / 2) != kBlack) {
            return testing::AssertionFailure() << "left column not black";
        }
        if (y > 0 && At(x + w / 2, 0) != kBlack) {
            return testing::AssertionFailure() << "top row not black";
        }
        return testing::AssertionSuccess();
    }

    void HoverOver() {
        // The pointer goes 5 pixels inside the button's corner, then a short wait lets the hover
        // register.
        MoveTo({kAt.x + 5, kAt.y + 5});
        Wait(1);
    }

    // The box around the caption's near-white pixels right of column `from`; empty for none.
    CRect CaptionInk(int from) const {
        const CSize size = Size();
        // The box starts inverted, with left 1000 and right -1, so the first lit pixel sets every
        // side. A right that is still negative means nothing was lit, and that is reported as an
        // empty rect.
        CRect ink{1000, 1000, -1, -1};
        for (int y = 0; y < size.cy; ++y) {
            for (int x = from; x < size.cx; ++x) {
                const Color c = At(x, y);
                // All three channels must be above 160, so saturated picture colours are not taken
                // for caption ink.
                if (std::min({c.R(), c.G(), c.B()}) > 160) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
                }
            }
        }
        return ink.right < 0 ? CRect{} : ink;
    }

    // Only WM_COMMAND messages reaching the parent are recorded; clicks are counted from them.
    test::Recorder parent{{WM_COMMAND}};
    std::unique_ptr<CImageButton> button;
};

TEST_F(ImageButtonTest, SizesItselfToItsPictureAndCaption) {
    const std::u16string long_caption(300, u'x');
    // A longer caption is measured only up to its first 259 units, so the expected width uses a
    // 259-character string.
    const std::u16string kept(259, u'x');
    const CSize settings = CaptionExtent(u"设置");
    const CSize x259 = CaptionExtent(kept);
    // Expected sizes, traced: a 22 × 22 picture gives 23 × 23, one pixel more each way for the
    // push. A 15-pixel picture with a caption is 15 + 3 + text width wide, and as tall as the
    // taller of picture and text plus 1. A picture that does not decode counts as 0 × 0, giving 1
    // × 1, or 3 + text width with a caption.
    const struct {
        const char* name;
        const char16_t* caption;
        UINT normal, disabled;
        CSize size;
    } cases[] = {
        {"22 × 22, no caption", nullptr, 165, 0, {23, 23}},
        {"empty caption", u"", 165, 0, {23, 23}},
        {"15 × 15 with caption",
         u"设置",
         159,
         0,
         {18 + settings.cx, std::max(15, settings.cy) + 1}},
        {"measured by the disabled picture", nullptr, 0, 166, {23, 23}},
        {"picture that does not decode", nullptr, 151, 0, {1, 1}},
        {"undecodable picture with caption", u"设置", 151, 0, {3 + settings.cx, settings.cy + 1}},
        {"caption cut at 259 units",
         long_caption.c_str(),
         159,
         0,
         {18 + x259.cx, std::max(15, x259.cy) + 1}},
        {"no picture keeps the size", u"设置", 0, 0, {5, 5}},
    };
    // A zero-width caption measure would let the caption cases pass without the caption being
    // counted at all.
    ASSERT_GT(settings.cx, 0);
    for (const auto& c : cases) {
        Make(c.caption, c.normal, 0, c.disabled);
        EXPECT_EQ(Size(), c.size) << c.name;
        CRect r;
        button->GetWindowRect(&r);
        EXPECT_EQ((CPoint{r.left, r.top}), (CPoint{kAt.x, kAt.y})) << c.name << ": stays in place";
    }
}

TEST_F(ImageButtonTest, SizingRaisesTheButtonAboveItsSiblings) {
    Make(nullptr, 165);
    CWnd cover;
    ASSERT_TRUE(cover.CreateEx(0, u"", WS_CHILD | WS_VISIBLE, CRect{0, 0, 100, 100}, &parent, 7));
    Click({kAt.x + 5, kAt.y + 5});
    ASSERT_EQ(parent.Count(WM_COMMAND), 0) << "the later sibling is on top";
    // The cover, made later, lies on top and took the first click. Resizing through SetImages must
    // raise the button above it, so the second click reaches the button.
    button->SetImages(159);
    Pump();
    Click({kAt.x + 5, kAt.y + 5});
    EXPECT_EQ(parent.Count(WM_COMMAND), 1);
}

// Each state's picture and where it is drawn, for a button with all pictures and for one with
// only the normal picture.
TEST_F(ImageButtonTest, ShowsEachStatesPictureAndPushesItWhileHoveredAndPressed) {
    const auto normal = OverBlack(165);
    const auto hover = OverBlack(167);
    const auto disabled = OverBlack(166);
    // This is checked before any button exists, proving the pixel check cannot pass on a bare
    // screen.
    ASSERT_FALSE(ShowsAt(*normal, 0, 0)) << "nothing drawn yet";
    // In the "normal only" case the missing hover and disabled pictures fall back to the normal
    // picture in those states.
    const struct {
        const char* name;
        UINT hover_number, disabled_number;
        const base::Bitmap* hovered;
        const base::Bitmap* when_disabled;
    } cases[] = {
        {"all pictures", 167, 166, hover.get(), disabled.get()},
        {"normal only", 0, 0, normal.get(), normal.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo({250, 80});
        Wait(1000);  // the last case's click is long past: no double click
        Make(nullptr, 165, c.hover_number, c.disabled_number);
        EXPECT_TRUE(ShowsAt(*normal, 0, 0));
        HoverOver();
        EXPECT_TRUE(ShowsAt(*c.hovered, 0, 0));
        backend.PressButton();
        Pump();
        EXPECT_TRUE(ShowsAt(*c.hovered, 1, 1));
        backend.ReleaseButton();
        Pump();
        EXPECT_TRUE(ShowsAt(*c.hovered, 0, 0));
        MoveTo({250, 80});
        EXPECT_TRUE(ShowsAt(*normal, 0, 0));
        button->EnableWindow(FALSE);
        Pump();
        EXPECT_TRUE(ShowsAt(*c.when_disabled, 0, 0));
        button->EnableWindow(TRUE);
        Pump();
        EXPECT_TRUE(ShowsAt(*normal, 0, 0));
    }
}

TEST_F(ImageButtonTest, PictureIsCentredVerticallyInATallerButton) {
    const auto small = OverBlack(159);
    Make(u"设置", 159);
    const int height = Size().cy;
    ASSERT_GT(height, 16) << "the caption should be taller than the picture";
    // The 15-pixel picture is offset by (height − 15) / 2, rounding down; a height of 18 gives an
    // offset of 1.
    EXPECT_TRUE(ShowsAt(*small, 0, (height - 15) / 2));
}

TEST_F(ImageButtonTest, CaptionIsWhiteAfterThePictureAndPushedWithIt) {
    Make(u"设置", 159);
    // Searching from column 15 skips the 15-pixel picture itself.
    const CRect idle = CaptionInk(15);
    ASSERT_FALSE(idle.IsEmpty());
    // The picture fills columns 0 to 14, so caption ink starting at column 17 or later leaves a
    // gap after it.
    EXPECT_GE(idle.left, 17);
    EXPECT_LE(idle.right, Size().cx);
    HoverOver();
    backend.PressButton();
    Pump();
    const CRect pressed = CaptionInk(15);
    // Pressing must move the caption by exactly (1, 1), just as it moves the picture.
    EXPECT_EQ(pressed, idle.Offset(1, 1));
}

// The title strip's captions as a Song face's bitmaps show them at 12 pixels: two ideographs
// are 24 pixels wide, and every pixel of a glyph is full white on the black ground, with no
// smear of grey around the strokes (grey antialiasing made nearly every lit pixel grey, the
// brightest 199 to 248).
TEST_F(ImageButtonTest, StripCaptionsAreCrispWhiteAtTwelvePixels) {
    const std::u16string_view captions[] = {u"刷新", u"充值", u"官网", u"老板键", u"清缓存"};
    for (const std::u16string_view caption : captions) {
        const std::u16string text(caption);
        SCOPED_TRACE(base::ToUtf8(text));
        // Each of these ideographs must measure 12 pixels wide, one UTF-16 unit apiece, so the
        // width is 12 times the length.
        EXPECT_EQ(CaptionExtent(text).cx, static_cast<LONG>(12 * caption.size()));
        Make(text.c_str(), 159);
        const CSize size = Size();
        int brightest = 0;
        int lit = 0;
        int grey = 0;
        for (int y = 0; y < size.cy; ++y) {
            // Starting at column 17 skips the 15-pixel picture and its gap, so only caption pixels
            // are counted.
            for (int x = 17; x < size.cx; ++x) {
                const Color c = At(x, y);
                const int value = std::max({c.R(), c.G(), c.B()});
                brightest = std::max(brightest, value);
                lit += value > 0 ? 1 : 0;
                grey += value > 0 && value < 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(brightest, 255);
        EXPECT_GT(lit, 20) << "too little caption to judge";
        // At most one lit pixel in 20 may be grey: with 200 lit pixels, 10 grey still pass and 11
        // fail.
        EXPECT_LE(grey * 20, lit) << grey << " of " << lit << " lit pixels are grey";
    }
}

TEST_F(ImageButtonTest, ClickSendsBnClickedToTheParent) {
    Make(nullptr, 165, 167);
    Click({kAt.x + 5, kAt.y + 5});
    ASSERT_EQ(parent.Count(WM_COMMAND), 1);
    // wParam must carry the control id in its low word and BN_CLICKED in its high word, and lParam
    // the button's own handle.
    EXPECT_EQ(parent.seen.back().wParam, MAKEWPARAM(kId, BN_CLICKED));
    EXPECT_EQ(parent.seen.back().lParam, reinterpret_cast<LPARAM>(button->m_hWnd));
}

TEST_F(ImageButtonTest, ButtonDisabledBeforeItsFirstPaintIgnoresTheMouse) {
    const auto logo = OverBlack(150);
    MoveTo({250, 80});
    button = std::make_unique<CImageButton>();
    // The button is created disabled with only a normal picture, so its very first paint is
    // already in the disabled state.
    ASSERT_TRUE(button->Create(nullptr, WS_CHILD | WS_VISIBLE | WS_DISABLED,
                               CRect::FromXywh(kAt.x, kAt.y, 5, 5), &parent, kId));
    button->SetImages(150);
    Pump();
    EXPECT_TRUE(ShowsAt(*logo, 0, 0)) << "no disabled picture: the normal one";
    HoverOver();
    // A click on the disabled button must neither push its picture nor send a command.
    Click({kAt.x + 5, kAt.y + 5});
    EXPECT_TRUE(ShowsAt(*logo, 0, 0));
    EXPECT_EQ(parent.Count(WM_COMMAND), 0);
}

TEST_F(ImageButtonTest, SecondClickOfAQuickPairIsShownPushedAndClicksToo) {
    const auto normal = OverBlack(165);
    Make(nullptr, 165);
    HoverOver();
    // The press just after this click makes a quick pair, which must be shown and counted like a
    // single press.
    Click({kAt.x + 5, kAt.y + 5});
    backend.PressButton();
    Pump();
    EXPECT_TRUE(ShowsAt(*normal, 1, 1));
    backend.ReleaseButton();
    Pump();
    EXPECT_TRUE(ShowsAt(*normal, 0, 0));
    // Both clicks of the pair must reach the parent.
    EXPECT_EQ(parent.Count(WM_COMMAND), 2);
}

TEST_F(ImageButtonTest, PressDraggedOffAndReleasedOutsideDoesNotClick) {
    const auto normal = OverBlack(165);
    const auto hover = OverBlack(167);
    Make(nullptr, 165, 167);
    HoverOver();
    backend.PressButton();
    Pump();
    MoveTo({250, 80});
    EXPECT_TRUE(ShowsAt(*normal, 0, 0)) << "off the button a press is not shown";
    backend.ReleaseButton();
    Pump();
    // A release outside the button is not a click.
    EXPECT_EQ(parent.Count(WM_COMMAND), 0);
    HoverOver();
    EXPECT_TRUE(ShowsAt(*hover, 0, 0)) << "the press is over";
}

TEST_F(ImageButtonTest, PressEndsWhenTheMouseIsTakenAway) {
    const auto hover = OverBlack(167);
    Make(nullptr, 165, 167);
    HoverOver();
    backend.PressButton();
    Pump();
    // The window's grab is broken while the press is held. The press must end there, so the later
    // release sends no click.
    backend.Windows().back()->sink.OnNativeGrabBroken();
    Pump();
    EXPECT_TRUE(ShowsAt(*hover, 0, 0));
    backend.ReleaseButton();
    Pump();
    EXPECT_EQ(parent.Count(WM_COMMAND), 0);
}

TEST_F(ImageButtonTest, ButtonThatDisablesItselfWhenClickedIsNotLeftHovered) {
    const auto normal = OverBlack(165);
    Make(nullptr, 165, 167);
    HoverOver();
    Click({kAt.x + 5, kAt.y + 5});
    // The button is disabled straight after the click and then enabled again. Moving away
    // afterwards must show the normal picture, not a hover left over from before.
    button->EnableWindow(FALSE);
    Pump();
    button->EnableWindow(TRUE);
    MoveTo({250, 80});
    Pump();
    EXPECT_TRUE(ShowsAt(*normal, 0, 0));
}

TEST_F(ImageButtonTest, NewPicturesReplaceTheOldOnes) {
    const auto small = OverBlack(159);
    Make(nullptr, 165, 167, 166);
    button->SetImages(159);
    Pump();
    // The 15-pixel picture gives 16 × 16, one more each way, just as 22 × 22 gave 23 × 23.
    EXPECT_EQ(Size(), (CSize{16, 16}));
    EXPECT_TRUE(ShowsAt(*small, 0, 0));
    button->EnableWindow(FALSE);
    Pump();
    EXPECT_TRUE(ShowsAt(*small, 0, 0)) << "the earlier disabled picture is gone";
}

TEST_F(ImageButtonTest, DeletedWhileItsParentLivesAndPaints) {
    Make(u"设置", 159);
    // Destroying the button while the parent stays alive and repaints must remove its child
    // window, so id kId finds nothing.
    button.reset();
    parent.Invalidate(TRUE);
    Pump();
    EXPECT_EQ(parent.GetDlgItem(kId), nullptr);
}

}  // namespace
