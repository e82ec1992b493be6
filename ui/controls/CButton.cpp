/*
 * Implements push, check and radio buttons on CWnd, with three visible flags (checked, pushed,
 * hovered) plus flags for a mouse press under way, an active hover track and a held Space key. A
 * mouse press captures the pointer and keeps the pushed look in step with whether the pointer is
 * inside; the release inside, or a Space key-up while still pushed, calls Click, which toggles the
 * auto styles and sends WM_COMMAND with BN_CLICKED to the parent. Every visible change goes
 * through a setter that repaints only when the value really changes. DefWindowProc unpacks the raw
 * messages, coordinates as signed values, and passes the rest to CWnd.
 */
#include "ui/controls/CButton.h"

#include "ui/WinApi.h"
#include "ui/drawing/CPaintDC.h"

namespace {

// The pointer counts as resting on a button as soon as it is over it.
constexpr DWORD kHoverTimeMs = 1;

// Exactly these four types are drawn as a box with the caption beside it instead of a framed face.
bool IsCheckStyle(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_AUTORADIOBUTTON;
}

// Signed unpacking keeps points left of or above the button negative, so Contains rejects them
// while the button holds capture.
CPoint PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

// WS_CHILD is always added, with no extended style.
BOOL CButton::Create(std::u16string_view caption, DWORD style, const CRect& rect, CWnd* parent,
                     UINT id) {
    return CreateEx(0, caption, style | WS_CHILD, rect, parent, id);
}

// Only BST_CHECKED checks the button; any other value clears it.
void CButton::SetCheck(int check) {
    SetChecked(check == BST_CHECKED);
}

// A checked box being pressed, for example, gives BST_CHECKED | BST_PUSHED.
UINT CButton::GetState() const {
    return (checked_ ? BST_CHECKED : 0) | (pushed_ ? BST_PUSHED : 0) | (hovered_ ? BST_HOT : 0);
}

// For key messages flags is the virtual key, and the low and high words of lParam are the repeat
// count and the key flags.
LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto flags = static_cast<UINT>(wParam);
    const auto key_repeat = static_cast<UINT>(LOWORD(lParam));
    const auto key_flags = static_cast<UINT>(HIWORD(lParam));
    switch (message) {
        case WM_LBUTTONDOWN:
            OnLButtonDown(flags, PointOf(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(flags, PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(flags, PointOf(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(flags, PointOf(lParam));
            return 0;
        case WM_MOUSEHOVER:
            OnMouseHover(flags, PointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureChanged();
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(flags, key_repeat, key_flags);
            return 0;
        case WM_KEYUP:
            OnKeyUp(flags, key_repeat, key_flags);
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus();
            return 0;
        case WM_ENABLE:
            OnEnable(static_cast<BOOL>(wParam));
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased without drawing anything, leaving all drawing to
            // OnPaint.
            return TRUE;
        case BM_GETCHECK:
            return GetCheck();
        case BM_SETCHECK:
            SetCheck(static_cast<int>(wParam));
            return 0;
        case BM_GETSTATE:
            return GetState();
        case BM_CLICK:
            Click();
            return 0;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// All setters and enabling end here; erase set to TRUE queues a full repaint.
void CButton::OnStateChanged() {
    Invalidate(TRUE);
}

void CButton::OnLButtonDown(UINT, CPoint) {
    Press();
}

// A double click counts as a second press, so two quick clicks give two clicks.
void CButton::OnLButtonDblClk(UINT, CPoint) {
    Press();
}

void CButton::OnLButtonUp(UINT, CPoint point) {
    if (!tracking_press_) {
        return;
    }
    // Cleared before ReleaseCapture so a WM_CAPTURECHANGED it may bring finds no press to cancel;
    // a click needs a press that began here and a release inside.
    tracking_press_ = false;
    SetPushed(false);
    ReleaseCapture();
    if (Contains(point)) {
        Click();
    }
}

void CButton::OnMouseMove(UINT, CPoint point) {
    // Tracking is requested once per entry: after a leave the flag is false again and the next
    // move renews it.
    if (!tracking_mouse_) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = kHoverTimeMs;
        tracking_mouse_ = TrackMouseEvent(&track) != FALSE;
    }
    // During a press the pushed look follows the pointer, so dragging out and back turns it off
    // and on.
    if (tracking_press_) {
        SetPushed(Contains(point));
    }
}

void CButton::OnMouseHover(UINT, CPoint) {
    SetHovered(true);
}

void CButton::OnMouseLeave() {
    tracking_mouse_ = false;
    SetHovered(false);
}

// Losing capture to another window cancels a press without a click.
void CButton::OnCaptureChanged() {
    if (tracking_press_) {
        tracking_press_ = false;
        SetPushed(false);
    }
}

void CButton::OnKeyDown(UINT key, UINT, UINT) {
    // space_down_ makes auto-repeated key-downs while Space is held change nothing.
    if (key == VK_SPACE && !space_down_) {
        space_down_ = true;
        SetPushed(true);
    }
}

void CButton::OnKeyUp(UINT key, UINT, UINT) {
    if (key != VK_SPACE || !space_down_) {
        return;
    }
    space_down_ = false;
    // A mouse press dragged outside can clear pushed_ while Space is held, and then the release of
    // Space gives no click.
    const bool click = pushed_;
    SetPushed(false);
    if (click) {
        Click();
    }
}

void CButton::OnKillFocus() {
    if (space_down_) {
        space_down_ = false;
        // Focus lost with Space held drops the key's push; the look stays pushed only when a mouse
        // press under way already had it pushed.
        SetPushed(tracking_press_ && pushed_);
    }
}

// Repaints so the caption switches between black and grey.
void CButton::OnEnable(BOOL) {
    OnStateChanged();
}

void CButton::OnPaint() {
    CPaintDC dc(this);
    // Owner-draw buttons get nothing painted here.
    if ((GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? RGB(0, 0, 0) : RGB(0x6D, 0x6D, 0x6D));
    if (IsCheckStyle(GetStyle())) {
        const int box = 13;
        // The 13-pixel box sits at the left, centred vertically: for a client 21 pixels high its
        // top is (21 - 13) / 2 = 4.
        const CRect mark = CRect::FromXywh(0, (client.Height() - box) / 2, box, box);
        dc.FillSolidRect(mark, RGB(0x33, 0x33, 0x33));
        dc.FillSolidRect(CRect{mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1},
                         RGB(255, 255, 255));
        if (checked_) {
            // The mark is inset 3 pixels on each side, a 7 by 7 square inside the white.
            dc.FillSolidRect(CRect{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3},
                             RGB(0x33, 0x33, 0x33));
        }
        // The caption starts 4 pixels right of the box, at x = 17.
        CRect text{box + 4, 0, client.right, client.bottom};
        dc.DrawText(GetWindowText(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    const bool is_default = (GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // A default button gets a blue 1-pixel frame and others a grey one; the face inside turns
    // light blue while pushed, and hovering draws no differently.
    dc.FillSolidRect(client, is_default ? RGB(0x00, 0x78, 0xD7) : RGB(0xAD, 0xAD, 0xAD));
    dc.FillSolidRect(CRect{1, 1, client.right - 1, client.bottom - 1},
                     pushed_ ? RGB(0xCC, 0xE4, 0xF7) : RGB(0xE1, 0xE1, 0xE1));
    CRect text = client;
    dc.DrawText(GetWindowText(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CButton::Press() {
    // Capture comes first so the release arrives here even outside the button; only buttons with
    // WS_TABSTOP take focus.
    SetCapture();
    tracking_press_ = true;
    if ((GetStyle() & WS_TABSTOP) != 0) {
        SetFocus();
    }
    SetPushed(true);
}

// The parent may destroy the button when it hears of the click: nothing may follow the send.
void CButton::Click() {
    const DWORD type = GetStyle() & BS_TYPEMASK;
    // Auto check boxes toggle and auto radio buttons only turn on; this code turns no other button
    // off.
    if (type == BS_AUTOCHECKBOX) {
        SetChecked(!checked_);
    } else if (type == BS_AUTORADIOBUTTON) {
        SetChecked(true);
    }
    CWnd* parent = GetParent();
    // lParam carries the button's own handle, and nothing is sent once the button has no window.
    if (parent != nullptr && m_hWnd != nullptr) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CButton::SetPushed(bool pushed) {
    // Unchanged values cause no repaint, so moves inside an already pushed button redraw nothing.
    if (pushed != pushed_) {
        pushed_ = pushed;
        OnStateChanged();
    }
}

void CButton::SetHovered(bool hovered) {
    if (hovered != hovered_) {
        hovered_ = hovered;
        OnStateChanged();
    }
}

void CButton::SetChecked(bool checked) {
    if (checked != checked_) {
        checked_ = checked;
        OnStateChanged();
    }
}

bool CButton::Contains(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    return client.Contains(point);
}
