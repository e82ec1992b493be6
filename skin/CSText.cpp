/*
 * A label that draws its text in chosen colours and font by answering its own reflected colour
 * request. The colour setters keep a colour and a matching brush, and the font setters build a new
 * CFont that the label owns and hands to the window.
 */
#include "skin/CSText.h"

#include <utility>

BEGIN_MESSAGE_MAP(CSText, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CSText::CSText() = default;

CSText::~CSText() = default;

BOOL CSText::Create(std::u16string_view text, DWORD style, const CRect& rect, CWnd* parent,
                    UINT id) {
    // SS_NOTIFY is always added, so the label reports clicks to its parent whatever style the
    // caller passed.
    return CStatic::Create(text, style | SS_NOTIFY, rect, parent, id);
}

void CSText::SetForeColor(COLORREF color) {
    fore_color_ = color;
    InvalidateRect(nullptr, TRUE);
}

void CSText::SetBackColor(COLORREF color) {
    // The old brush is deleted before a new one is made, so back_color_ and back_brush_ always
    // name the same colour.
    back_brush_.DeleteObject();
    back_color_ = color;
    back_brush_.CreateSolidBrush(color);
    InvalidateRect(nullptr, TRUE);
}

void CSText::SetFontIndirect(const LOGFONTW& logfont) {
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&logfont);
    UseFont(std::move(font));
}

void CSText::SetFontParams(int height, int width, int weight, int italic, int underline,
                           int strike_out, std::u16string_view face) {
    auto font = std::make_unique<CFont>();
    // The int flags are narrowed to BYTE, so any non-zero value up to 255 turns the attribute on.
    font->CreateFont(height, width, 0, 0, weight, static_cast<BYTE>(italic),
                     static_cast<BYTE>(underline), static_cast<BYTE>(strike_out), DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    UseFont(std::move(font));
}

void CSText::UseFont(std::unique_ptr<CFont> font) {
    // The window must never hold a font already deleted, so the old one goes last.
    std::unique_ptr<CFont> replaced = std::exchange(font_, std::move(font));
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetSafeHandle()), TRUE);
    InvalidateRect(nullptr, TRUE);
}

// A font chosen before the label had its window reaches the window when it gets one.
void CSText::PreSubclassWindow() {
    if (font_ != nullptr) {
        // FALSE asks for no redraw, as the window is only now being attached.
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetSafeHandle()), FALSE);
    }
}

// The returned brush paints the label's background, and SetBkColor fills behind each glyph, so
// both areas show back_color_.
HBRUSH CSText::CtlColor(CDC* dc, UINT) {
    if (dc != nullptr) {
        dc->SetTextColor(fore_color_);
        dc->SetBkColor(back_color_);
    }
    return back_brush_;
}
