#pragma once

#include <memory>
#include <string>

#include "ui/controls/CButton.h"
#include "ui/drawing/CFont.h"

namespace base {
class Graphics;
class Image;
}  // namespace base

// A push button of the game window's title strip: a small picture, and an optional short
// caption in white after it, on black. It shows another picture while hovered and while
// disabled, moves picture and caption one pixel down-right while hovered and pushed, and sizes
// itself to what it shows. Its state and clicks are CButton's; it only paints them.
class CImageButton : public CButton {
  public:
    CImageButton();
    ~CImageButton() override;

    // caption may be null.
    virtual BOOL Create(const char16_t* caption, DWORD style, const CRect& rect, CWnd* parent,
                        UINT id);
    // PNG resource numbers; 0 leaves a picture out. Replaces the pictures set before, then
    // sizes the button to the picture and caption.
    void SetImages(UINT normal, UINT hover = 0, UINT disabled = 0);

  protected:
    void PreSubclassWindow() override;
    void OnPaint() override;

  private:
    static constexpr std::size_t kCaptionCapacity = 260;  // UTF-16 units with the terminator

    void KeepCaption(const char16_t* caption);
    void TakeDC();
    void LetGoOfDC();
    void AutoSize();
    // The picture for the current state and how far it is pushed; null for none.
    const base::Image* CurrentPicture(int* shift) const;

    std::u16string m_Caption;
    int m_nCaptionWidth = 0;
    int m_nCaptionHeight = 0;
    CDC* m_pDC = nullptr;                         // the button's own, held from Create
    std::unique_ptr<base::Graphics> m_pGraphics;  // on m_pDC; null when it could not be made
    std::unique_ptr<base::Image> m_pNormalImage;
    std::unique_ptr<base::Image> m_pHoverImage;
    std::unique_ptr<base::Image> m_pDisabledImage;
    CFont m_Font;
};
