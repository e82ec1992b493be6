/*
 * Checks the drawing layer against reference results computed in the test. Images decoded from PNG
 * bytes are drawn onto bitmaps and each pixel is compared with a source-over blend from a test
 * helper, allowing for the precision a premultiplied surface loses. Other tests cover how repeated
 * fills build up alpha, pixels outside a fill, opaque RGB PNGs, partial coverage at fractional
 * edges, undecodable input, and where text lands and how it is measured. Text ink is found by
 * scanning the bitmap for non-zero alpha. Each test makes its own bitmap and a Graphics bound to
 * it, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "base/Image.h"
#include "tests/unit/support/ColorAssertions.h"
#include "tests/unit/support/PngFixture.h"

namespace {

using base::Color;

// Alphas 255, 128, 0 and 64 give an opaque pixel, a half pixel, a fully clear pixel and a
// low-alpha one. UntouchedPixelsStayTransparent checks that kClear is also what a new bitmap
// holds.
constexpr Color kOpaqueRed = Color::FromArgb(255, 255, 0, 0);
constexpr Color kHalfGreen = Color::FromArgb(128, 0, 255, 0);
constexpr Color kClear = Color::FromArgb(0, 0, 0, 0);
constexpr Color kQuarterBlue = Color::FromArgb(64, 0, 0, 255);

// A 2 × 2 picture with one pixel of each kind of alpha.
std::unique_ptr<base::Image> FourAlphas() {
    // Pixels are listed row by row, matching the index i in SourceOverTest: red at (0,0), green at
    // (1,0), clear at (0,1) and blue at (1,1).
    return base::Image::FromPng(
        test::EncodePng(2, 2, {kOpaqueRed, kHalfGreen, kClear, kQuarterBlue}));
}

// The name becomes the test's suffix through the name generator passed to
// INSTANTIATE_TEST_SUITE_P, so it must be a unique fragment that is valid in a test name.
struct BlendCase {
    const char* name;
    Color background;  // filled first; transparent means nothing under the picture
};

class SourceOverTest : public testing::TestWithParam<BlendCase> {};

TEST_P(SourceOverTest, ImagePixelsBlendOverWhatIsThere) {
    const Color background = GetParam().background;
    auto target = base::Bitmap::Create(2, 2);
    auto g = base::Graphics::FromBitmap(*target);
    // For the transparent case the expected value reduces to the source pixel itself, because
    // source-over onto alpha 0 leaves the source unchanged.
    g->FillRectangle(background, {0, 0, 2, 2});
    auto image = FourAlphas();
    g->DrawImage(*image, 0, 0, 2, 2);

    const Color source[] = {kOpaqueRed, kHalfGreen, kClear, kQuarterBlue};
    // i walks the pixels row by row, with x = i % 2 and y = i / 2. For example, i = 3 is (1, 1),
    // the quarter-blue pixel.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Low alpha loses precision in a premultiplied surface; 3 covers alpha 64.
        EXPECT_TRUE(test::ColorNear(target->GetPixel(i % 2, i / 2),
                                    test::SourceOver(source[i], background), 3));
    }
}

// The three backgrounds are none, an opaque one and a half-alpha one. Over the opaque one every
// result has alpha 255. Over the half-alpha one both alphas combine: half green over half white
// gives 0.5 + 0.5 × 0.5 = 0.75.
INSTANTIATE_TEST_SUITE_P(Backgrounds, SourceOverTest,
                         testing::Values(BlendCase{"Transparent", kClear},
                                         BlendCase{"OpaqueGrey", Color::FromArgb(255, 40, 80, 120)},
                                         BlendCase{"HalfWhite",
                                                   Color::FromArgb(128, 255, 255, 255)}),
                         [](const testing::TestParamInfo<BlendCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// Worked numbers: 0.75 × 255 = 191.25, which gives 191; red is 255 / 3 = 85 and blue is 2 × 255 /
// 3 = 170. The tolerance of 1 absorbs rounding.
TEST(GraphicsTest, TranslucentFillsAccumulateAlpha) {
    auto target = base::Bitmap::Create(1, 1);
    auto g = base::Graphics::FromBitmap(*target);
    g->FillRectangle(Color::FromArgb(128, 255, 0, 0), {0, 0, 1, 1});
    g->FillRectangle(Color::FromArgb(128, 0, 0, 255), {0, 0, 1, 1});
    // 0.5 + 0.5 × 0.5 = 0.75 alpha; red keeps a third of the colour, blue two thirds.
    EXPECT_TRUE(test::ColorNear(target->GetPixel(0, 0), Color::FromArgb(191, 85, 0, 170), 1));
}

TEST(GraphicsTest, UntouchedPixelsStayTransparent) {
    auto target = base::Bitmap::Create(6, 4);
    auto g = base::Graphics::FromBitmap(*target);
    // The expected region is x in [1, 3) and y == 1. So {1, 1, 3, 2} is read as left, top, right
    // and bottom with exclusive ends, not as a width of 3 and a height of 2.
    g->FillRectangle(kOpaqueRed, {1, 1, 3, 2});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 3 && y == 1;
            EXPECT_EQ(target->GetPixel(x, y), inside ? kOpaqueRed : kClear) << x << "," << y;
        }
    }
}

TEST(GraphicsTest, RgbPngIsOpaque) {
    // The pixel has alpha 0 but is encoded as an opaque PNG without alpha. The decoded image must
    // come out fully opaque with its colour kept, which a drawn alpha of 0 would hide.
    auto image = base::Image::FromPng(
        test::EncodePng(1, 1, {Color::FromArgb(0, 10, 20, 30)}, /*opaque=*/true));
    auto target = base::Bitmap::Create(1, 1);
    base::Graphics::FromBitmap(*target)->DrawImage(*image, 0, 0, 1, 1);
    EXPECT_EQ(target->GetPixel(0, 0), Color::FromArgb(255, 10, 20, 30));
}

TEST(GraphicsTest, FloatingRectangleCoversPartialPixels) {
    auto image = base::Image::FromPng(test::EncodePng(2, 1, {kOpaqueRed, kOpaqueRed}));
    auto target = base::Bitmap::Create(4, 1);
    // The 2-pixel-wide image starts at x = 0.5, so it spans [0.5, 2.5). Pixels 0 and 2 are half
    // covered (alpha near 128 of 255), pixel 1 is fully covered and pixel 3 not at all.
    base::Graphics::FromBitmap(*target)->DrawImage(*image, base::RectF{0.5f, 0, 2, 1});
    EXPECT_NEAR(target->GetPixel(0, 0).A(), 128, 2);
    EXPECT_EQ(target->GetPixel(1, 0), kOpaqueRed);
    EXPECT_NEAR(target->GetPixel(2, 0).A(), 128, 2);
    EXPECT_EQ(target->GetPixel(3, 0), kClear);
}

TEST(GraphicsTest, UndecodableBytesGiveAnEmptyImageThatDrawsNothing) {
    const std::vector<std::uint8_t> valid = test::EncodePng(1, 1, {kOpaqueRed});
    // Three inputs that fail to decode: no bytes, bytes that are not a PNG, and the first half of
    // a valid PNG.
    const std::vector<std::vector<std::uint8_t>> broken = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        {valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(valid.size() / 2)},
    };
    for (const auto& bytes : broken) {
        auto image = base::Image::FromPng(bytes);
        // FromPng must give a 0 × 0 image rather than null, so the draw below needs no check.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), 0u);
        EXPECT_EQ(image->GetHeight(), 0u);
        auto target = base::Bitmap::Create(2, 2);
        auto g = base::Graphics::FromBitmap(*target);
        g->DrawImage(*image, 0, 0, 2, 2);
        // The graphics must still work after drawing an empty image.
        g->FillRectangle(kOpaqueRed, {1, 1, 2, 2});
        // (0,0) lies outside the later fill, so it shows whether drawing the empty image put
        // anything on the target.
        EXPECT_EQ(target->GetPixel(0, 0), kClear);
        EXPECT_EQ(target->GetPixel(1, 1), kOpaqueRed);
    }
}

// The bounding box of the pixels text left ink on.
base::Rect InkBounds(const base::Bitmap& bitmap) {
    // The box starts inverted, with left and top far larger than any bitmap here and right and
    // bottom at -1, so the first inked pixel sets every edge. Right and bottom are exclusive,
    // since the code stores x + 1 and y + 1. If no pixel has ink the box stays inverted.
    base::Rect box{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < static_cast<int>(bitmap.GetHeight()); ++y) {
        for (int x = 0; x < static_cast<int>(bitmap.GetWidth()); ++x) {
            if (bitmap.GetPixel(x, y).A() != 0) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

const base::Font kArial12{u"Arial", 12};

TEST(GraphicsTest, CentredTextSitsInTheMiddleOfItsRectangle) {
    auto target = base::Bitmap::Create(120, 60);
    auto g = base::Graphics::FromBitmap(*target);
    // This RectF is x, y, width and height, so its centre is (20 + 40, 10 + 20) = (60, 30). The
    // ink's midpoint must fall within 3 pixels of it across and 4 pixels down.
    g->DrawString(u"OK", kArial12, base::RectF{20, 10, 80, 40}, base::StringFormat::Centered(),
                  Color::FromArgb(255, 0, 0, 0));
    const base::Rect ink = InkBounds(*target);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 60, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
    EXPECT_EQ(target->GetPixel(ink.left + ink.Width() / 2, ink.top + ink.Height() / 2).R(), 0);
}

TEST(GraphicsTest, TextIsClippedToItsLayoutRectangle) {
    auto target = base::Bitmap::Create(200, 40);
    auto g = base::Graphics::FromBitmap(*target);
    // Sixteen wide glyphs overflow a 30-pixel rectangle at x = 50 on both sides once centred. All
    // ink must still stay within x in [50, 80].
    g->DrawString(u"WWWWWWWWWWWWWWWW", kArial12, base::RectF{50, 0, 30, 40},
                  base::StringFormat::Centered(), Color::FromArgb(255, 0, 0, 0));
    const base::Rect ink = InkBounds(*target);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 80);
}

TEST(GraphicsTest, TextAtAPointStartsThere) {
    auto target = base::Bitmap::Create(100, 50);
    // Drawn at a point rather than a rectangle, the ink must start at or up to 4 pixels right of x
    // = 30, and not above y = 15.
    base::Graphics::FromBitmap(*target)->DrawString(u"Hi", kArial12, base::PointF{30, 15},
                                                    Color::FromArgb(255, 200, 0, 0));
    const base::Rect ink = InkBounds(*target);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 30);
    EXPECT_LE(ink.left, 34);
    EXPECT_GE(ink.top, 15);
}

TEST(GraphicsTest, FontSizesAreInPointsAtNinetySixDots) {
    auto target = base::Bitmap::Create(1, 1);
    auto g = base::Graphics::FromBitmap(*target);
    // 12 points are 16 pixels: a CJK face's full-width characters are one em wide each.
    const base::SizeF song = g->MeasureString(u"你确定要退出", base::Font{u"宋体", 12});
    // Six characters at 16 pixels each give 96.
    EXPECT_NEAR(song.width, 6 * 16, 3);
    const base::SizeF small = g->MeasureString(u"Exit", base::Font{u"Arial", 9});
    const base::SizeF large = g->MeasureString(u"Exit", base::Font{u"Arial", 18});
    // Going from 9 to 18 points must double the width, whatever the pixels per point.
    EXPECT_NEAR(large.width / small.width, 2.0, 0.15);
}

}  // namespace
