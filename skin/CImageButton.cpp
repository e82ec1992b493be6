/*
 * Draws an owner-drawn button from skin pictures for its normal, hover and disabled states, with
 * an optional white caption to their right on a black ground. Create takes a window DC, with a
 * graphics wrapper and the caption font selected into it, and keeps it until the destructor
 * releases it. SetImages loads the pictures and sizes the window to them and the caption, so it
 * must follow Create for the caption to count. OnPaint draws on that kept DC.
 */
#include "skin/CImageButton.h"

#include <algorithm>
#include <string_view>

#include "base/Graphics.h"
#include "base/Image.h"
#include "base/TextEncoding.h"
#include "skin/LoadSkinImage.h"
#include "ui/drawing/DCGraphics.h"

namespace {

constexpr COLORREF kCaptionColor = RGB(255, 255, 255);
constexpr COLORREF kGround = RGB(0, 0, 0);
constexpr int kCaptionGap = 2;  // from the picture's right edge to the caption
constexpr int kPushRoom = 1;    // a pressed button draws one pixel down-right

LOGFONTW CaptionFont() {
    LOGFONTW lf{};
    // A positive height asks GDI for a 12-unit character cell rather than a 12-unit glyph.
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    const std::u16string_view face = u"宋体";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    return lf;
}

int WidthOf(const base::Image& image) {
    return static_cast<int>(image.GetWidth());
}

int HeightOf(const base::Image& image) {
    return static_cast<int>(image.GetHeight());
}

}  // namespace

CImageButton::CImageButton() = default;

CImageButton::~CImageButton() {
    LetGoOfDC();
}

BOOL CImageButton::Create(const char16_t* caption, DWORD style, const CRect& rect, CWnd* parent,
                          UINT id) {
    const std::u16string_view text = caption != nullptr ? caption : u"";
    if (!CButton::Create(text, style | BS_OWNERDRAW, rect, parent, id)) {
        return FALSE;
    }
    KeepCaption(caption);
    TakeDC();
    return TRUE;
}

void CImageButton::KeepCaption(const char16_t* caption) {
    // Half a character would draw as a replacement mark.
    m_Caption = base::CutToUnits(caption != nullptr ? caption : u"", kCaptionCapacity - 1);
}

void CImageButton::TakeDC() {
    // Releasing first lets a second call replace the DC instead of holding two.
    LetGoOfDC();
    m_pDC = GetDC();
    if (m_pDC == nullptr) {
        return;
    }
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->SetTextColor(kCaptionColor);
    m_pGraphics = DCGraphics::FromDC(*m_pDC);
    const LOGFONTW lf = CaptionFont();
    m_Font.CreateFontIndirect(&lf);
    m_pDC->SelectObject(m_Font);
}

void CImageButton::LetGoOfDC() {
    // The graphics wrapper draws on the DC, so it goes before the DC is released.
    m_pGraphics.reset();
    if (m_pDC != nullptr) {
        ReleaseDC(m_pDC);
        m_pDC = nullptr;
    }
}

void CImageButton::PreSubclassWindow() {
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CImageButton::SetImages(UINT normal, UINT hover, UINT disabled) {
    const auto load = [](UINT number) {
        // Zero names no picture for that state; painting then falls back to the normal one.
        return number != 0 ? LoadSkinImage(static_cast<std::uint16_t>(number)) : nullptr;
    };
    m_pNormalImage = load(normal);
    m_pHoverImage = load(hover);
    m_pDisabledImage = load(disabled);
    AutoSize();
    Invalidate(TRUE);
}

void CImageButton::AutoSize() {
    const base::Image* measured =
        m_pNormalImage != nullptr ? m_pNormalImage.get() : m_pDisabledImage.get();
    if (measured == nullptr) {
        return;
    }
    // For a 32x24 picture and a 40x12 caption: width 32+2+1+40 = 75, height max(24,12)+1 = 25;
    // with no caption, 33x25.
    int width = WidthOf(*measured) + kPushRoom;
    int height = HeightOf(*measured) + kPushRoom;
    if (!m_Caption.empty() && m_pDC != nullptr) {
        const CSize extent = m_pDC->GetTextExtent(m_Caption);
        m_nCaptionWidth = extent.cx;
        m_nCaptionHeight = extent.cy;
        width = WidthOf(*measured) + kCaptionGap + kPushRoom + m_nCaptionWidth;
        height = std::max(HeightOf(*measured), m_nCaptionHeight) + kPushRoom;
    }
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE);
}

// Only a hovered, pressed button gets a shift; a missing hover or disabled picture falls back to
// the normal one, which may itself be null.
const base::Image* CImageButton::CurrentPicture(int* shift) const {
    *shift = 0;
    if (!IsWindowEnabled()) {
        return m_pDisabledImage != nullptr ? m_pDisabledImage.get() : m_pNormalImage.get();
    }
    if (IsHovered()) {
        *shift = IsPushed() ? kPushRoom : 0;
        return m_pHoverImage != nullptr ? m_pHoverImage.get() : m_pNormalImage.get();
    }
    return m_pNormalImage.get();
}

void CImageButton::OnPaint() {
    if (m_pDC == nullptr) {
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_pDC->FillSolidRect(rect, kGround);
    int shift = 0;
    const base::Image* picture = m_pGraphics != nullptr ? CurrentPicture(&shift) : nullptr;
    if (picture == nullptr) {
        return;
    }
    const int w = WidthOf(*picture);
    const int h = HeightOf(*picture);
    // Centred vertically: a 25-high button and a 24-high picture give (25-24)/2 = 0, so a pressed
    // button draws it at (1,1).
    m_pGraphics->DrawImage(*picture, shift, shift + (rect.Height() - h) / 2, w, h);
    if (!m_Caption.empty()) {
        m_pDC->TextOut(w + shift + kCaptionGap, shift + (rect.Height() - m_nCaptionHeight) / 2,
                       m_Caption);
    }
    // Marks the client area as drawn so Windows stops sending paint messages for it.
    ValidateRect(nullptr);
}
