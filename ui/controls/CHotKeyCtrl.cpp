/*
 * The key-capture field's behaviour: DefWindowProc routes messages, KeyDown turns a key press plus
 * the held Shift, Ctrl and Alt into the stored value, and Paint draws that value through
 * HotKeyText. value_ holds the committed combination. shown_modifiers_ holds modifiers pressed on
 * their own, so the field can show them before a real key arrives; setting the value and gaining
 * or losing the focus clear it. Typed characters are swallowed so that no text reaches the field.
 */
#include "ui/controls/CHotKeyCtrl.h"

#include "ui/WinApi.h"
#include "ui/controls/KeyNames.h"
#include "ui/drawing/CPaintDC.h"

namespace {

bool IsModifierKey(BYTE key) {
    // Also counts the left and right variants, VK_LSHIFT through VK_RMENU.
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || (key >= 0xA0 && key <= 0xA5);
}

WORD HeldModifiers() {
    WORD flags = 0;
    // The high bit of GetKeyState means the key was down when the current message was posted.
    if (GetKeyState(VK_SHIFT) & 0x8000) {
        flags |= HOTKEYF_SHIFT;
    }
    if (GetKeyState(VK_CONTROL) & 0x8000) {
        flags |= HOTKEYF_CONTROL;
    }
    if (GetKeyState(VK_MENU) & 0x8000) {
        flags |= HOTKEYF_ALT;
    }
    return flags;
}

}  // namespace

void CHotKeyCtrl::SetHotKey(WORD virtual_key, WORD modifiers) {
    // Goes through HKM_SETHOTKEY so that setting from code and by message share one path; e.g. 'B'
    // (0x42) with HOTKEYF_CONTROL (0x02) packs to 0x0242.
    SendMessage(HKM_SETHOTKEY, MAKEWPARAM(LOBYTE(virtual_key) | LOBYTE(modifiers) << 8, 0));
}

DWORD CHotKeyCtrl::GetHotKey() const {
    return value_;
}

void CHotKeyCtrl::GetHotKey(WORD& virtual_key, WORD& modifiers) const {
    virtual_key = LOBYTE(value_);
    modifiers = HIBYTE(value_);
}

LRESULT CHotKeyCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case HKM_SETHOTKEY:
            value_ = LOWORD(wParam);
            shown_modifiers_ = 0;
            Invalidate(TRUE);
            return 0;
        case HKM_GETHOTKEY:
            return value_;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            KeyDown(static_cast<BYTE>(wParam), lParam);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Only while modifiers alone are shown: the display shrinks to those still held, and
            // once that reaches zero the committed value shows again.
            if (shown_modifiers_ != 0) {
                shown_modifiers_ = HeldModifiers();
                Invalidate(TRUE);
            }
            return 0;
        case WM_CHAR:
        case WM_SYSCHAR:
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            shown_modifiers_ = 0;
            Invalidate(TRUE);
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CHotKeyCtrl::KeyDown(BYTE key, LPARAM info) {
    const WORD held = HeldModifiers();
    if (IsModifierKey(key)) {
        // A modifier alone is not a hot key yet; the field shows it while it is held.
        shown_modifiers_ = held;
    } else if ((key == VK_BACK || key == VK_DELETE) && held == 0) {
        value_ = 0;
        shown_modifiers_ = 0;
    } else {
        // Bit 24 of the key message's lParam is the extended-key flag, kept as HOTKEYF_EXT in the
        // high byte.
        const WORD extended = (info & (1 << 24)) != 0 ? HOTKEYF_EXT : 0;
        value_ = static_cast<WORD>(key | (held | extended) << 8);
        shown_modifiers_ = 0;
    }
    Invalidate(TRUE);
}

void CHotKeyCtrl::Paint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, RGB(0x7A, 0x7A, 0x7A));
    dc.FillSolidRect(CRect{1, 1, client.right - 1, client.bottom - 1},
                     IsWindowEnabled() ? RGB(255, 255, 255) : RGB(0xF0, 0xF0, 0xF0));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    std::u16string text = HotKeyText(value_);
    // Held modifiers win over the stored value; they go in the high byte with key 0, so holding
    // Ctrl shows "Ctrl + " with an empty key name.
    if (shown_modifiers_ != 0) {
        text = HotKeyText(static_cast<WORD>(shown_modifiers_ << 8));
    }
    CRect inner{3, 0, client.right - 3, client.bottom};
    dc.DrawText(text, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
