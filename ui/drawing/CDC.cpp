/*
 * Each CDC drawing call fetches a fresh drawing object for this window and clip from its top-level
 * window's surface. When the window is destroyed or has no surface, the call draws nothing. The
 * setters keep GDI-like state that TextOut and DrawText read, and each returns the previous value.
 * Text uses the selected font, or the default GUI font when none is selected. Measuring uses a
 * scratch bitmap, so it works without a surface.
 */
#include "ui/drawing/CDC.h"

#include <utility>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "ui/drawing/Icon.h"
#include "ui/window/CWnd.h"
#include "ui/window/Framework.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

// The window's font at construction becomes the selected font; later changes to the window's font
// do not reach this DC.
CDC::CDC(HWND hwnd, std::optional<CRect> clip) : hwnd_(hwnd), clip_(clip) {
    if (hwnd_ != nullptr && hwnd_->font != nullptr) {
        font_ = hwnd_->font;
    }
}

CWnd* CDC::GetWindow() const {
    return CWnd::FromHandle(hwnd_);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(text_color_, color);
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(bk_color_, color);
}

int CDC::SetBkMode(int mode) {
    return std::exchange(bk_mode_, mode);
}

HFONT CDC::SelectObject(HFONT font) {
    return std::exchange(font_, font);
}

std::unique_ptr<base::Graphics> CDC::CreateGraphics() {
    // A handle of a destroyed window must not be followed to its top-level window.
    if (hwnd_ == nullptr || !ui::Framework::Get().IsLive(hwnd_)) {
        return nullptr;
    }
    HWND top = ui::tree::TopLevelOf(hwnd_);
    return top->top->GraphicsFor(hwnd_, clip_);
}

void CDC::FillRect(const CRect* rect, HBRUSH brush) {
    if (rect != nullptr && brush != nullptr) {
        FillSolidRect(*rect, brush->color);
    }
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    if (auto g = CreateGraphics()) {
        g->FillRectangle(ToColor(color), rect);
    }
}

namespace {

const base::Font& FontOf(HFONT font) {
    return (font != nullptr ? font : GetDefaultGuiFont())->font;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, std::u16string_view text) {
    auto g = CreateGraphics();
    if (g == nullptr) {
        return FALSE;
    }
    const base::Font& font = FontOf(font_);
    if (bk_mode_ == OPAQUE) {
        // The background is filled over the measured size, rounded to the nearest pixel: 40.6 ×
        // 15.2 becomes 41 × 15.
        const base::SizeF size = g->MeasureString(text, font);
        g->FillRectangle(ToColor(bk_color_),
                         CRect::FromXywh(x, y, static_cast<int>(size.width + 0.5f),
                                         static_cast<int>(size.height + 0.5f)));
    }
    g->DrawString(text, font, base::PointF{static_cast<float>(x), static_cast<float>(y)},
                  ToColor(text_color_));
    return TRUE;
}

int CDC::DrawText(std::u16string_view text, CRect* rect, UINT format) {
    auto g = CreateGraphics();
    if (g == nullptr || rect == nullptr) {
        return 0;
    }
    const base::Font& font = FontOf(font_);
    base::StringFormat string_format;
    // DT_CENTER wins when DT_RIGHT is also set.
    string_format.alignment = (format & DT_CENTER) != 0  ? base::StringAlignment::Center
                              : (format & DT_RIGHT) != 0 ? base::StringAlignment::Far
                                                         : base::StringAlignment::Near;
    // Text is centred vertically only together with DT_SINGLELINE.
    string_format.line_alignment = (format & DT_VCENTER) != 0 && (format & DT_SINGLELINE) != 0
                                       ? base::StringAlignment::Center
                                       : base::StringAlignment::Near;
    const base::RectF layout{static_cast<float>(rect->left), static_cast<float>(rect->top),
                             static_cast<float>(rect->Width()), static_cast<float>(rect->Height())};
    g->DrawString(text, font, layout, string_format, ToColor(text_color_));
    // Returns the height of the text measured without wrapping, not the height laid out in rect;
    // rect is left unchanged.
    return static_cast<int>(g->MeasureString(text, font).height + 0.5f);
}

CSize CDC::GetTextExtent(std::u16string_view text) {
    // Measuring needs no surface: a 1 × 1 scratch bitmap serves a window not yet shown.
    static std::unique_ptr<base::Bitmap> scratch = base::Bitmap::Create(1, 1);
    auto g = base::Graphics::FromBitmap(*scratch);
    const base::SizeF size = g->MeasureString(text, FontOf(font_));
    return {static_cast<int>(size.width + 0.5f), static_cast<int>(size.height + 0.5f)};
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (icon == nullptr || icon->image == nullptr) {
        return FALSE;
    }
    // Draws the icon at its image's own size.
    DrawImage(*icon->image, x, y, static_cast<int>(icon->image->GetWidth()),
              static_cast<int>(icon->image->GetHeight()));
    return TRUE;
}

void CDC::DrawImage(const base::Image& image, int x, int y, int width, int height) {
    if (auto g = CreateGraphics()) {
        g->DrawImage(image, x, y, width, height);
    }
}
