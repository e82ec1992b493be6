#pragma once

#include <memory>
#include <string_view>

#include "ui/controls/CStatic.h"
#include "ui/drawing/CBrush.h"
#include "ui/drawing/CFont.h"

// A text label whose owner chooses its text colour, background colour and font. It answers
// its own colour request, so what its parent answers for other controls never changes it;
// the static control's painting draws the text.
class CSText : public CStatic {
  public:
    CSText();
    ~CSText() override;

    BOOL Create(std::u16string_view text, DWORD style, const CRect& rect, CWnd* parent,
                UINT id = 0xFFFF) override;
    virtual void SetForeColor(COLORREF color);
    virtual void SetBackColor(COLORREF color);
    virtual void SetFontIndirect(const LOGFONTW& logfont);
    virtual void SetFontParams(int height, int width, int weight, int italic, int underline,
                               int strike_out, std::u16string_view face);

  protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* dc, UINT kind);
    DECLARE_MESSAGE_MAP()

  private:
    // Puts the font on the window, then lets go of the one it replaces.
    void UseFont(std::unique_ptr<CFont> font);

    COLORREF fore_color_ = RGB(0, 0, 0);
    COLORREF back_color_ = RGB(255, 255, 255);
    CBrush back_brush_{RGB(255, 255, 255)};
    // Null until a font is set: the label keeps the font it was given, which is not its own.
    std::unique_ptr<CFont> font_;
};
