/*
 * Draws pictures, filled rectangles and text onto a cairo image surface for the program's drawing
 * interface. Each CairoGraphics owns one cairo context made on its target; the second constructor
 * clips that context and moves its origin once, and every later drawing keeps both. Text goes
 * through MakeLayout, which builds a pango layout on the same context with the family list from
 * ChooseFace, a fixed 96 dots per inch and antialiasing chosen for the face at that size; both
 * DrawString overloads and MeasureString share it. Graphics::FromBitmap makes one only for a
 * CairoBitmap.
 */
#include "platform/cairo/CairoGraphics.h"

#include <algorithm>

#include "base/TextEncoding.h"
#include "platform/cairo/CairoBitmap.h"
#include "platform/cairo/FontFamilies.h"

namespace platform::cairo {
namespace {

// Font sizes are in points at the 96 dots per inch the program lays itself out for.
constexpr double kDotsPerInch = 96.0;

// Italic and BoldItalic give italic, Regular and Bold give normal; ToPangoWeight picks out the
// bold half, so BoldItalic sets both.
PangoStyle ToPangoStyle(base::FontStyle style) {
    return style == base::FontStyle::Italic || style == base::FontStyle::BoldItalic
               ? PANGO_STYLE_ITALIC
               : PANGO_STYLE_NORMAL;
}

PangoWeight ToPangoWeight(base::FontStyle style) {
    return style == base::FontStyle::Bold || style == base::FontStyle::BoldItalic
               ? PANGO_WEIGHT_BOLD
               : PANGO_WEIGHT_NORMAL;
}

// Near, and any value outside the enumeration, falls through to left. Pango applies this to each
// line inside the width DrawString sets.
PangoAlignment ToPangoAlignment(base::StringAlignment alignment) {
    switch (alignment) {
        case base::StringAlignment::Center:
            return PANGO_ALIGN_CENTER;
        case base::StringAlignment::Far:
            return PANGO_ALIGN_RIGHT;
        case base::StringAlignment::Near:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

// Where the text's top sits below the box's top, with room being box height minus text height: for
// a box 40 high and text 16 high, room is 24, so Center gives 12, Far 24 and Near 0. Text taller
// than its box gives negative room and rises above the top, where the clip cuts it.
double LineOffset(base::StringAlignment alignment, double room) {
    switch (alignment) {
        case base::StringAlignment::Center:
            return room / 2;
        case base::StringAlignment::Far:
            return room;
        case base::StringAlignment::Near:
            break;
    }
    return 0;
}

// Null for an image that no cairo surface backs; DrawImage then draws nothing.
const CairoSurfaceHolder* SurfaceOf(const base::Image& image) {
    return dynamic_cast<const CairoSurfaceHolder*>(&image);
}

}  // namespace

CairoGraphics::CairoGraphics(cairo_surface_t* target) : cr_(cairo_create(target)) {}

// The clip is set before the translation, so it stays in surface pixels: with origin (10, 20) and
// clip left 10, top 20, drawing at (0, 0) lands on the clip's first pixel. A negative width or
// height becomes 0 and clips everything out.
CairoGraphics::CairoGraphics(cairo_surface_t* target, base::Point origin, const base::Rect& clip)
    : cr_(cairo_create(target)) {
    cairo_rectangle(cr_.get(), clip.left, clip.top, std::max(clip.Width(), 0),
                    std::max(clip.Height(), 0));
    cairo_clip(cr_.get());
    cairo_translate(cr_.get(), origin.x, origin.y);
}

void CairoGraphics::DrawImage(const base::Image& image, int x, int y, int width, int height) {
    DrawImage(image, base::RectF{static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(width), static_cast<float>(height)});
}

// Stretches the whole source over dest; save and restore keep the translation, scale and source
// from reaching later calls.
void CairoGraphics::DrawImage(const base::Image& image, const base::RectF& dest) {
    const CairoSurfaceHolder* source = SurfaceOf(image);
    if (source == nullptr || source->Surface() == nullptr || source->SurfaceWidth() == 0 ||
        source->SurfaceHeight() == 0 || dest.width <= 0 || dest.height <= 0) {
        return;
    }
    cairo_t* cr = cr_.get();
    cairo_save(cr);
    cairo_translate(cr, dest.x, dest.y);
    // A 32 × 16 source drawn into 64 × 64 scales x by 2 and y by 4; the zero-size checks above
    // keep these divisions defined.
    cairo_scale(cr, dest.width / source->SurfaceWidth(), dest.height / source->SurfaceHeight());
    cairo_set_source_surface(cr, source->Surface(), 0, 0);
    // Pad so a scaled picture keeps solid edges instead of fading into the outside.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // Given in source pixels because the scale is already in place, so it covers dest exactly.
    cairo_rectangle(cr, 0, 0, source->SurfaceWidth(), source->SurfaceHeight());
    cairo_fill(cr);
    cairo_restore(cr);
}

void CairoGraphics::FillRectangle(base::Color color, const base::Rect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    // Replaces whatever source an earlier call left on the context, so no save or restore is
    // needed here.
    SetSourceColor(color);
    cairo_rectangle(cr_.get(), rect.left, rect.top, rect.Width(), rect.Height());
    cairo_fill(cr_.get());
}

// Wraps to the box width, aligns each line horizontally through pango and the whole block
// vertically through LineOffset, then clips to the box so text past it is cut.
void CairoGraphics::DrawString(std::u16string_view text, const base::Font& font,
                               const base::RectF& layout, const base::StringFormat& format,
                               base::Color color) {
    if (layout.width <= 0 || layout.height <= 0) {
        return;
    }
    LayoutPtr pango = MakeLayout(text, font);
    // Pango widths are in 1/PANGO_SCALE pixels: 100.5 pixels becomes 102912.
    pango_layout_set_width(pango.get(), static_cast<int>(layout.width * PANGO_SCALE));
    pango_layout_set_alignment(pango.get(), ToPangoAlignment(format.alignment));
    int text_width = 0;
    int text_height = 0;
    // Measured after the width is set, so the height counts every wrapped line.
    pango_layout_get_pixel_size(pango.get(), &text_width, &text_height);

    cairo_t* cr = cr_.get();
    cairo_save(cr);
    cairo_rectangle(cr, layout.x, layout.y, layout.width, layout.height);
    cairo_clip(cr);
    cairo_move_to(cr, layout.x,
                  layout.y + LineOffset(format.line_alignment, layout.height - text_height));
    SetSourceColor(color);
    pango_cairo_show_layout(cr, pango.get());
    cairo_restore(cr);
}

// Neither wraps nor clips; the layout's top-left goes at origin.
void CairoGraphics::DrawString(std::u16string_view text, const base::Font& font,
                               base::PointF origin, base::Color color) {
    LayoutPtr pango = MakeLayout(text, font);
    cairo_move_to(cr_.get(), origin.x, origin.y);
    SetSourceColor(color);
    pango_cairo_show_layout(cr_.get(), pango.get());
}

// Logical extents, which take in line spacing and advances rather than inked pixels; with no width
// set, lines break only at newlines.
base::SizeF CairoGraphics::MeasureString(std::u16string_view text, const base::Font& font) {
    LayoutPtr pango = MakeLayout(text, font);
    PangoRectangle logical;
    pango_layout_get_extents(pango.get(), nullptr, &logical);
    return {static_cast<float>(logical.width) / PANGO_SCALE,
            static_cast<float>(logical.height) / PANGO_SCALE};
}

// Made on this context so it takes its transform into account. A 9-point font is 12 pixels, so for
// SimSun it gets the small alternatives (12 ≤ 13) and whole-pixel drawing (12 ≤ 16).
LayoutPtr CairoGraphics::MakeLayout(std::u16string_view text, const base::Font& font) {
    LayoutPtr layout(pango_cairo_create_layout(cr_.get()));
    PangoContext* context = pango_layout_get_context(layout.get());
    // Fixes 1 point as 96/72 pixels whatever resolution the screen reports.
    pango_cairo_context_set_resolution(context, kDotsPerInch);
    const FaceChoice face = ChooseFace(font.family, font.size_points * kDotsPerInch / 72.0);
    FontOptionsPtr options(cairo_font_options_create());
    if (face.whole_pixels) {
        // Small CJK text as its face's bitmaps show it: every pixel of a glyph fully on, its
        // strokes and advances on the pixel grid, so it is as bright and sharp as its colour.
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_NONE);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_FULL);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    } else {
        // Grey antialiasing: subpixel colour fringes would be wrong on a transparent surface.
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    }
    pango_cairo_context_set_font_options(context, options.get());
    // Without this the layout keeps what it worked out from the context before the resolution and
    // options changed.
    pango_layout_context_changed(layout.get());

    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), face.families.c_str());
    // Pango sizes are points times PANGO_SCALE, cut to an int: 9 points gives 9216.
    pango_font_description_set_size(description.get(),
                                    static_cast<int>(font.size_points * PANGO_SCALE));
    pango_font_description_set_style(description.get(), ToPangoStyle(font.style));
    pango_font_description_set_weight(description.get(), ToPangoWeight(font.style));
    pango_layout_set_font_description(layout.get(), description.get());

    const std::string utf8 = base::ToUtf8(text);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

// Each 0–255 channel becomes 0–1; alpha stays straight, not premultiplied.
void CairoGraphics::SetSourceColor(base::Color color) {
    cairo_set_source_rgba(cr_.get(), color.R() / 255.0, color.G() / 255.0, color.B() / 255.0,
                          color.A() / 255.0);
}

}  // namespace platform::cairo

namespace base {

// The reference cast throws std::bad_cast for any bitmap that is not a CairoBitmap.
std::unique_ptr<Graphics> Graphics::FromBitmap(Bitmap& target) {
    auto& bitmap = dynamic_cast<platform::cairo::CairoBitmap&>(target);
    return std::make_unique<platform::cairo::CairoGraphics>(bitmap.Surface());
}

std::unique_ptr<Graphics> Graphics::FromBitmap(Bitmap& target, Point origin, const Rect& clip) {
    auto& bitmap = dynamic_cast<platform::cairo::CairoBitmap&>(target);
    return std::make_unique<platform::cairo::CairoGraphics>(bitmap.Surface(), origin, clip);
}

}  // namespace base
