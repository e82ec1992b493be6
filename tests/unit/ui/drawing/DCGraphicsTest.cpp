/*
 * Checks that a drawing layer made once from a window's DC keeps painting at the window's current
 * place after the window and its top-level surface move or resize. It also checks that text can be
 * measured before anything is shown, and that a DC with no window gives no drawing layer. The
 * helper child takes its DC and layer in Create, before the parent is shown, and paints red from
 * OnPaint with them.
 */
#include <gtest/gtest.h>

#include "base/Image.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/drawing/DCGraphics.h"

namespace {

constexpr base::Color kRed = base::Color::FromArgb(255, 255, 0, 0);

// A child that keeps its own DC and a drawing layer on it from creation, and paints a red
// square at its client origin with them.
class KeepsItsDC : public CWnd {
  public:
    // Fails if the window cannot be made or if FromDC returns null; the DC is taken only after
    // CreateEx succeeds.
    BOOL Create(const CRect& rect, CWnd* parent) {
        if (!CreateEx(0, u"", WS_CHILD | WS_VISIBLE, rect, parent, 1)) {
            return FALSE;
        }
        dc = GetDC();
        graphics = DCGraphics::FromDC(*dc);
        return graphics != nullptr;
    }
    ~KeepsItsDC() override { ReleaseDC(dc); }

    CDC* dc = nullptr;
    std::unique_ptr<DCGraphics> graphics;

  protected:
    // Paints through the layer made at creation rather than a fresh paint DC, so the red square
    // shows whether that layer follows the window; validating the whole client area ends this
    // paint.
    void OnPaint() {
        graphics->FillRectangle(kRed, {0, 0, 4, 4});
        ValidateRect(nullptr);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeepsItsDC, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class DCGraphicsTest : public test::FrameworkTest {
  protected:
    // Reads from the last backend window, whose pixels are in screen coordinates.
    base::Color At(base::Point screen) const { return backend.Windows().back()->PixelAt(screen); }
};

TEST_F(DCGraphicsTest, DrawsWhereTheWindowIsNowOnTheCurrentSurface) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, u"", WS_POPUP, CRect::FromXywh(0, 0, 100, 100), nullptr, 0));
    KeepsItsDC child;
    ASSERT_TRUE(child.Create(CRect::FromXywh(10, 10, 20, 20), &top)) << "made before any surface";
    top.ShowWindow(SW_SHOW);
    Pump();
    // The child sits at (10,10) in a popup at the screen origin, so its 4×4 square covers screen
    // 10..13 and (11,11) is inside it.
    EXPECT_EQ(At({11, 11}), kRed);

    child.MoveWindow(50, 60, 20, 20);
    top.MoveWindow(0, 0, 200, 150);  // a new, larger surface
    Pump();
    // After the move the square covers 50..53 × 60..63, and the old spot must no longer show red.
    EXPECT_EQ(At({51, 61}), kRed);
    EXPECT_NE(At({11, 11}), kRed);

    top.MoveWindow(0, 0, 60, 70);  // the child is now partly outside its parent
    Pump();
    // The 60×70 parent clips the child at (50,60) to 10×10, which still holds the pixel (53,63).
    EXPECT_EQ(At({53, 63}), kRed);
}

TEST_F(DCGraphicsTest, MeasuresWithoutASurfaceAndNeedsAWindow) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, u"", WS_POPUP, CRect::FromXywh(0, 0, 50, 50), nullptr, 0));
    CDC* dc = top.GetDC();
    auto graphics = DCGraphics::FromDC(*dc);
    ASSERT_NE(graphics, nullptr);
    const base::SizeF size = graphics->MeasureString(u"MMMM", base::Font{u"Arial", 12});
    EXPECT_GT(size.width, 10);
    EXPECT_GT(size.height, 5);
    top.ReleaseDC(dc);

    // A DC with no window behind it gives no drawing layer.
    CDC orphan(nullptr);
    EXPECT_EQ(DCGraphics::FromDC(orphan), nullptr);
}

}  // namespace
