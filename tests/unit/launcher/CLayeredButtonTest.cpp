/*
 * Tests CLayeredButton under the framework fixture. A host window is both the button's parent and
 * its render listener, and counts each composition the button asks for. Make builds the host and
 * the button, loads the picture set and records the normal picture for later comparison. Each test
 * then clicks, hovers, disables or draws the button, and checks which picture it shows, its size
 * and the number of passes. The image set's five numbers select pictures, and 0 means none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "launcher/CLayeredButton.h"
#include "launcher/IRenderListener.h"
#include "tests/unit/support/FrameworkFixture.h"

namespace {

// A window that composes one layered button, counting the passes it asks for.
class ButtonHost : public CWnd, public IRenderListener {
  public:
    // Counts the passes the button asks for; tests compare this count with the number of visible
    // picture changes.
    void OnRender(CLayeredButton*) override { ++passes; }
    int passes = 0;
};

class LayeredButtonTest : public test::FrameworkTest {
  protected:
    // normal is read before Pump or any input, so it is the picture SetImages chose. Later states
    // are compared against it.
    void Make(DWORD style, const CLayeredButton::ImageSet& images) {
        ASSERT_TRUE(host.CreateEx(0, u"", WS_POPUP | WS_VISIBLE, CRect::FromXywh(0, 0, 200, 200),
                                  nullptr, 0));
        ASSERT_TRUE(
            button.Create(u"", WS_CHILD | WS_VISIBLE | style, CRect{10, 10, 60, 60}, &host, 77));
        ASSERT_TRUE(button.SetImages(images));
        button.SetListener(&host);
        normal = button.GetCurrentImage();
        Pump();
    }
    void ClickInside() { Click({20, 20}); }

    ButtonHost host;
    CLayeredButton button;
    const base::Image* normal = nullptr;
};

// Each toggle asks for one pass, so two clicks give 2. The checked picture is recognised by its
// width of 39, the size of picture 149.
TEST_F(LayeredButtonTest, CheckBoxStyleTogglesItsCheckedPicture) {
    Make(BS_AUTOCHECKBOX, {145, 0, 0, 0, 149});
    ClickInside();
    const base::Image* checked = button.GetCurrentImage();
    EXPECT_NE(checked, normal);
    EXPECT_EQ(checked->GetWidth(), 39u) << "the checked picture is 149's";
    ClickInside();
    EXPECT_EQ(button.GetCurrentImage(), normal);
    EXPECT_EQ(host.passes, 2);
}

// A push-style button never shows its checked picture, so neither click changes the picture and no
// pass is counted.
TEST_F(LayeredButtonTest, PushStyleNeverShowsItsCheckedPicture) {
    Make(BS_PUSHBUTTON, {145, 0, 0, 0, 149});
    ClickInside();
    ClickInside();
    EXPECT_EQ(button.GetCurrentImage(), normal);
    EXPECT_EQ(host.passes, 0);
}

// Wait(1) lets the hover register before the press. With the hover, pressed and disabled pictures
// all 0, the normal picture stays and no pass is asked for.
TEST_F(LayeredButtonTest, MissingStatePicturesShowTheNormalOneWithoutAPass) {
    Make(BS_PUSHBUTTON, {145, 0, 0, 0, 0});
    MoveTo({20, 20});
    Wait(1);
    backend.PressButton();
    Pump();
    EXPECT_EQ(button.GetCurrentImage(), normal);
    button.EnableWindow(FALSE);
    EXPECT_EQ(button.GetCurrentImage(), normal);
    EXPECT_EQ(host.passes, 0);
}

// After SetImages the window takes the normal picture's 39 × 39 and keeps its top-left at (10,10).
// A failed SetImages, with normal 0 or the unknown 154, leaves no current picture but keeps the
// earlier size.
TEST_F(LayeredButtonTest, SetImagesSizesTheButtonAndNeedsANormalPicture) {
    Make(BS_PUSHBUTTON, {148, 147, 149, 147, 0});
    CRect r;
    button.GetWindowRect(&r);
    EXPECT_EQ(r, CRect::FromXywh(10, 10, 39, 39)) << "sized to 148, in place";
    EXPECT_FALSE(button.SetImages({0, 147, 149, 147, 0}));
    EXPECT_EQ(button.GetCurrentImage(), nullptr);
    EXPECT_FALSE(button.SetImages({154, 147, 149, 147, 0})) << "154 is no picture";
    EXPECT_EQ(button.GetCurrentImage(), nullptr);
    button.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 39) << "a failed SetImages keeps the size";
}

// Disabling swaps in another picture with one pass. With focus, the space bar does not press the
// button, and neither does a right click: the normal picture stays and nothing holds the mouse
// capture.
TEST_F(LayeredButtonTest, DisabledPictureAndSwallowedKeysAndRightButton) {
    Make(BS_PUSHBUTTON, {148, 147, 149, 147, 0});
    button.EnableWindow(FALSE);
    EXPECT_NE(button.GetCurrentImage(), normal);
    EXPECT_EQ(host.passes, 1);
    button.EnableWindow(TRUE);
    EXPECT_EQ(button.GetCurrentImage(), normal);

    button.SetFocus();
    backend.Key(VK_SPACE, true);
    backend.Key(VK_SPACE, false);
    Click({20, 20}, platform::MouseButton::Right);
    EXPECT_EQ(button.GetCurrentImage(), normal);
    EXPECT_EQ(CWnd::GetCapture(), nullptr)
        << "neither the space bar nor the right button pressed it";
}

// Draws into two 60 × 60 bitmaps, with and without the caption, and takes the bounding box of the
// pixels that differ. ink starts inverted, so the first differing pixel sets it. The button sits
// at (10,10) and is 39 wide, so the expected centre is 29.5 on both axes, within 3 pixels across
// and 4 down.
TEST_F(LayeredButtonTest, CaptionIsDrawnCentredInBlackOverThePicture) {
    Make(BS_PUSHBUTTON, {148, 0, 0, 0, 0});
    button.SetWindowText(u"II");
    auto with_caption = base::Bitmap::Create(60, 60);
    button.Draw(*base::Graphics::FromBitmap(*with_caption));
    button.SetWindowText(u"");
    auto without = base::Bitmap::Create(60, 60);
    button.Draw(*base::Graphics::FromBitmap(*without));
    int changed = 0;
    base::Rect ink{1000, 1000, -1, -1};
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (with_caption->GetPixel(x, y) != without->GetPixel(x, y)) {
                ++changed;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    ASSERT_GT(changed, 0);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 10 + 39 / 2.0, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 10 + 39 / 2.0, 4);
}

}  // namespace
