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
    caption_ = base::CutToUnits(caption != nullptr ? caption : u"", kCaptionCapacity - 1);
}

void CImageButton::TakeDC() {
    LetGoOfDC();
    dc_ = GetDC();
    if (dc_ == nullptr) {
        return;
    }
    dc_->SetBkMode(TRANSPARENT);
    dc_->SetTextColor(kCaptionColor);
    graphics_ = DCGraphics::FromDC(*dc_);
    const LOGFONTW lf = CaptionFont();
    font_.CreateFontIndirect(&lf);
    dc_->SelectObject(font_);
}

void CImageButton::LetGoOfDC() {
    graphics_.reset();
    if (dc_ != nullptr) {
        ReleaseDC(dc_);
        dc_ = nullptr;
    }
}

void CImageButton::PreSubclassWindow() {
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CImageButton::SetImages(UINT normal, UINT hover, UINT disabled) {
    const auto load = [](UINT number) {
        return number != 0 ? LoadSkinImage(static_cast<std::uint16_t>(number)) : nullptr;
    };
    normal_ = load(normal);
    hover_image_ = load(hover);
    disabled_ = load(disabled);
    AutoSize();
    Invalidate(TRUE);
}

void CImageButton::AutoSize() {
    const base::Image* measured = normal_ != nullptr ? normal_.get() : disabled_.get();
    if (measured == nullptr) {
        return;
    }
    int width = WidthOf(*measured) + kPushRoom;
    int height = HeightOf(*measured) + kPushRoom;
    if (!caption_.empty() && dc_ != nullptr) {
        const CSize extent = dc_->GetTextExtent(caption_);
        caption_width_ = extent.cx;
        caption_height_ = extent.cy;
        width = WidthOf(*measured) + kCaptionGap + kPushRoom + caption_width_;
        height = std::max(HeightOf(*measured), caption_height_) + kPushRoom;
    }
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE);
}

const base::Image* CImageButton::CurrentPicture(int* shift) const {
    *shift = 0;
    if (!IsWindowEnabled()) {
        return disabled_ != nullptr ? disabled_.get() : normal_.get();
    }
    if (IsHovered()) {
        *shift = IsPushed() ? kPushRoom : 0;
        return hover_image_ != nullptr ? hover_image_.get() : normal_.get();
    }
    return normal_.get();
}

void CImageButton::OnPaint() {
    if (dc_ == nullptr) {
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    dc_->FillSolidRect(rect, kGround);
    int shift = 0;
    const base::Image* picture = graphics_ != nullptr ? CurrentPicture(&shift) : nullptr;
    if (picture == nullptr) {
        return;
    }
    const int w = WidthOf(*picture);
    const int h = HeightOf(*picture);
    graphics_->DrawImage(*picture, shift, shift + (rect.Height() - h) / 2, w, h);
    if (!caption_.empty()) {
        dc_->TextOut(w + shift + kCaptionGap, shift + (rect.Height() - caption_height_) / 2,
                     caption_);
    }
    ValidateRect(nullptr);
}
