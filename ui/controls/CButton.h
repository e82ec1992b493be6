#pragma once

#include "ui/window/CWnd.h"

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_PUSHED = 0x0004;
constexpr int BST_HOT = 0x0200;

// A button. Its default handling takes the mouse capture on a press, shows itself pushed while
// the pointer stays over it, and sends WM_COMMAND BN_CLICKED with its id to its parent on a
// release inside; an auto check box then flips its check, an auto radio button sets it. Space
// presses it too, unless its owner swallows the key. It knows when the pointer rests on it.
//
// The state lives here alone. A subclass that looks different reads it through the accessors
// and hears of every change in OnStateChanged; DefWindowProc hands each message to one of the
// virtual handlers below, which a subclass may override and call back.
class CButton : public CWnd {
  public:
    BOOL Create(std::u16string_view caption, DWORD style, const CRect& rect, CWnd* parent, UINT id);
    int GetCheck() const { return checked_ ? BST_CHECKED : BST_UNCHECKED; }
    void SetCheck(int check);
    // BST_CHECKED, BST_PUSHED and BST_HOT, as BM_GETSTATE answers.
    UINT GetState() const;

  protected:
    // The pointer rests on the button (it has been over it for the hover time).
    bool IsHovered() const { return hovered_; }
    // Held down by the mouse with the pointer over it, or by space.
    bool IsPushed() const { return pushed_; }
    bool IsChecked() const { return checked_; }

    // Runs after hovered, pushed, checked or enabled changed. The default repaints.
    virtual void OnStateChanged();

    virtual void OnLButtonDown(UINT flags, CPoint point);
    // The second press of a quick pair presses the button like the first.
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnMouseHover(UINT flags, CPoint point);
    virtual void OnMouseLeave();
    // Another window took the mouse: a press in progress is over without a click.
    virtual void OnCaptureChanged();
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnKillFocus();
    virtual void OnEnable(BOOL enable);
    virtual void OnPaint();

    // Dispatches the button's messages to the handlers above.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Press();
    void Click();
    void SetPushed(bool pushed);
    void SetHovered(bool hovered);
    void SetChecked(bool checked);
    bool Contains(CPoint point) const;

    bool hovered_ = false;
    bool pushed_ = false;
    bool checked_ = false;
    bool tracking_mouse_ = false;  // hover and leave asked for, leave not yet heard
    bool tracking_press_ = false;  // a mouse press holds the capture
    bool space_down_ = false;
};
