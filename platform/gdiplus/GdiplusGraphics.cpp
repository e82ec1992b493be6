#include "platform/gdiplus/GdiplusGraphics.h"

#include <limits>

#include "platform/gdiplus/FontFamilies.h"
#include "platform/gdiplus/GdiplusBitmap.h"
#include "platform/windows/WideText.h"

namespace platform::gdiplus {
namespace {

// Font sizes are in points at the 96 dots per inch the program lays itself out for,
// whatever resolution a bitmap records.
constexpr float kPixelsPerPoint = 96.0f / 72.0f;

const GdiplusPicture* PictureOf(const base::Image& image) {
    return dynamic_cast<const GdiplusPicture*>(&image);
}

INT Length(std::u16string_view text) {
    return static_cast<INT>(std::min<std::size_t>(text.size(), std::numeric_limits<INT>::max()));
}

Gdiplus::StringAlignment ToAlignment(base::StringAlignment alignment) {
    switch (alignment) {
        case base::StringAlignment::Center:
            return Gdiplus::StringAlignmentCenter;
        case base::StringAlignment::Far:
            return Gdiplus::StringAlignmentFar;
        case base::StringAlignment::Near:
            break;
    }
    return Gdiplus::StringAlignmentNear;
}

INT ToFontStyle(base::FontStyle style) {
    switch (style) {
        case base::FontStyle::Bold:
            return Gdiplus::FontStyleBold;
        case base::FontStyle::Italic:
            return Gdiplus::FontStyleItalic;
        case base::FontStyle::BoldItalic:
            return Gdiplus::FontStyleBoldItalic;
        case base::FontStyle::Regular:
            break;
    }
    return Gdiplus::FontStyleRegular;
}

// The first of the request's families the system has, else its generic sans-serif face; a
// style the face lacks is drawn regular rather than not at all.
std::unique_ptr<Gdiplus::Font> MakeFont(const base::Font& font) {
    const float pixels = font.size_points * kPixelsPerPoint;
    const INT style = ToFontStyle(font.style);
    for (const std::u16string& name : FontFamilies(font.family)) {
        const Gdiplus::FontFamily family(windows::Wide(name).c_str());
        if (family.GetLastStatus() != Gdiplus::Ok) {
            continue;
        }
        const INT usable = family.IsStyleAvailable(style) ? style : Gdiplus::FontStyleRegular;
        auto made = std::make_unique<Gdiplus::Font>(&family, pixels, usable, Gdiplus::UnitPixel);
        if (made->GetLastStatus() == Gdiplus::Ok) {
            return made;
        }
    }
    return std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), pixels,
                                           Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
}

// Typographic layout, so a layout box is the text's own with no padding around it, as the
// interface measures it; but unlike the generic typographic format, text is clipped to its
// layout rectangle and a line cut at the bottom is still drawn.
std::unique_ptr<Gdiplus::StringFormat> MakeFormat() {
    auto format =
        std::make_unique<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic());
    format->SetFormatFlags(Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    return format;
}

Gdiplus::Color ToColor(base::Color color) {
    return Gdiplus::Color(static_cast<Gdiplus::ARGB>(color.argb));
}

// Source-over blending in the surface's own (linear) values, image edges that stay solid when
// scaled, pixel centres at half pixels as the other drawing layers place them, and grey
// antialiased text: subpixel colour fringes would be wrong on a transparent surface.
std::unique_ptr<Gdiplus::Graphics> MakeGraphics(Gdiplus::Bitmap* target) {
    if (target == nullptr) {
        return nullptr;
    }
    auto graphics = std::make_unique<Gdiplus::Graphics>(target);
    if (graphics->GetLastStatus() != Gdiplus::Ok) {
        return nullptr;
    }
    graphics->SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    graphics->SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
    graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    graphics->SetPageUnit(Gdiplus::UnitPixel);
    return graphics;
}

Gdiplus::Bitmap* TargetOf(base::Bitmap& bitmap) {
    return dynamic_cast<GdiplusBitmap&>(bitmap).Picture();
}

}  // namespace

GdiplusGraphics::GdiplusGraphics(Gdiplus::Bitmap* target) : graphics_(MakeGraphics(target)) {}

GdiplusGraphics::GdiplusGraphics(Gdiplus::Bitmap* target, base::Point origin,
                                 const base::Rect& clip)
    : graphics_(MakeGraphics(target)) {
    if (graphics_) {
        graphics_->SetClip(Gdiplus::Rect(clip.left, clip.top, std::max(clip.Width(), 0),
                                         std::max(clip.Height(), 0)));
        graphics_->TranslateTransform(static_cast<Gdiplus::REAL>(origin.x),
                                      static_cast<Gdiplus::REAL>(origin.y));
    }
}

void GdiplusGraphics::DrawImage(const base::Image& image, int x, int y, int width, int height) {
    DrawImage(image, base::RectF{static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(width), static_cast<float>(height)});
}

void GdiplusGraphics::DrawImage(const base::Image& image, const base::RectF& dest) {
    const GdiplusPicture* source = PictureOf(image);
    if (!graphics_ || source == nullptr || source->Picture() == nullptr || dest.width <= 0 ||
        dest.height <= 0) {
        return;
    }
    // Sampling past an edge reads the mirrored edge pixels, so a scaled picture keeps solid
    // edges instead of fading into the outside.
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    graphics_->DrawImage(source->Picture(), Gdiplus::RectF(dest.x, dest.y, dest.width, dest.height),
                         0.0f, 0.0f, static_cast<Gdiplus::REAL>(source->PictureWidth()),
                         static_cast<Gdiplus::REAL>(source->PictureHeight()), Gdiplus::UnitPixel,
                         &attributes);
}

void GdiplusGraphics::FillRectangle(base::Color color, const base::Rect& rect) {
    if (!graphics_ || rect.IsEmpty()) {
        return;
    }
    const Gdiplus::SolidBrush brush(ToColor(color));
    graphics_->FillRectangle(&brush, rect.left, rect.top, rect.Width(), rect.Height());
}

void GdiplusGraphics::DrawString(std::u16string_view text, const base::Font& font,
                                 const base::RectF& layout, const base::StringFormat& format,
                                 base::Color color) {
    if (!graphics_ || layout.width <= 0 || layout.height <= 0) {
        return;
    }
    const std::wstring wide = windows::Wide(text);
    const auto gdi_font = MakeFont(font);
    const auto gdi_format = MakeFormat();
    gdi_format->SetAlignment(ToAlignment(format.alignment));
    gdi_format->SetLineAlignment(ToAlignment(format.line_alignment));
    const Gdiplus::SolidBrush brush(ToColor(color));
    graphics_->DrawString(wide.c_str(), Length(text), gdi_font.get(),
                          Gdiplus::RectF(layout.x, layout.y, layout.width, layout.height),
                          gdi_format.get(), &brush);
}

void GdiplusGraphics::DrawString(std::u16string_view text, const base::Font& font,
                                 base::PointF origin, base::Color color) {
    if (!graphics_) {
        return;
    }
    const std::wstring wide = windows::Wide(text);
    const auto gdi_font = MakeFont(font);
    const auto gdi_format = MakeFormat();
    const Gdiplus::SolidBrush brush(ToColor(color));
    graphics_->DrawString(wide.c_str(), Length(text), gdi_font.get(),
                          Gdiplus::PointF(origin.x, origin.y), gdi_format.get(), &brush);
}

base::SizeF GdiplusGraphics::MeasureString(std::u16string_view text, const base::Font& font) {
    if (!graphics_) {
        return {};
    }
    const std::wstring wide = windows::Wide(text);
    const auto gdi_font = MakeFont(font);
    const auto gdi_format = MakeFormat();
    Gdiplus::RectF box;
    graphics_->MeasureString(wide.c_str(), Length(text), gdi_font.get(), Gdiplus::PointF(0, 0),
                             gdi_format.get(), &box);
    return {box.Width, box.Height};
}

}  // namespace platform::gdiplus

namespace base {

std::unique_ptr<Graphics> Graphics::FromBitmap(Bitmap& target) {
    return std::make_unique<platform::gdiplus::GdiplusGraphics>(
        platform::gdiplus::TargetOf(target));
}

std::unique_ptr<Graphics> Graphics::FromBitmap(Bitmap& target, Point origin, const Rect& clip) {
    return std::make_unique<platform::gdiplus::GdiplusGraphics>(platform::gdiplus::TargetOf(target),
                                                                origin, clip);
}

}  // namespace base
