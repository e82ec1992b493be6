/*
 * Ties a CWnd object to its framework record. Creation makes the record through the Framework and
 * links it into the tree, and destruction goes through Framework::DestroyRecord, which clears
 * m_hWnd. Most calls return a neutral value when there is no window. Messages run through
 * WindowProc: the message maps first, then DefaultProcedure, with colour requests offered to the
 * requesting control before its parent.
 */
#include "ui/window/CWnd.h"

#include <algorithm>

#include "ui/WinApi.h"
#include "ui/messages/MessageDispatch.h"
#include "ui/window/DefaultProcedure.h"
#include "ui/window/Framework.h"
#include "ui/window/HostedChild.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace {

ui::Framework& TheFramework() {
    return ui::Framework::Get();
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // DestroyRecord sends WM_DESTROY and WM_NCDESTROY and takes the children too, so destroying
    // the object destroys its whole window.
    if (m_hWnd != nullptr) {
        TheFramework().DestroyRecord(m_hWnd);
    }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    // A handle whose record was already destroyed maps to null instead of being dereferenced.
    return TheFramework().IsLive(hwnd) ? hwnd->wnd : nullptr;
}

// --- Creation and destruction.

BOOL CWnd::CreateEx(DWORD ex_style, std::u16string_view text, DWORD style, const CRect& rect,
                    CWnd* parent, UINT id) {
    // Refuses a second window for one object, a child without a parent, and a parent that has no
    // window yet.
    if (m_hWnd != nullptr || ((style & WS_CHILD) != 0 && parent == nullptr) ||
        (parent != nullptr && parent->m_hWnd == nullptr)) {
        return FALSE;
    }
    // The record exists and is linked before WM_CREATE, so create handlers can already use the
    // tree and send messages.
    m_hWnd = TheFramework().CreateRecord(this, style, ex_style, id, text, rect,
                                         parent != nullptr ? parent->m_hWnd : nullptr);
    PreSubclassWindow();
    // A WM_CREATE handler that returns -1 cancels creation: the new window is destroyed again and
    // m_hWnd ends null.
    if (SendMessage(WM_CREATE) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if ((style & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOW);
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    TheFramework().DestroyRecord(m_hWnd);
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    CWnd* previous = FromHandle(hwnd);
    // The handle must belong to a live record that another object holds, and this object must hold
    // none.
    if (previous == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    // The previous object is detached first, so its destructor no longer destroys the window.
    previous->m_hWnd = nullptr;
    m_hWnd = hwnd;
    hwnd->wnd = this;
    TakeOverFrom(*previous);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent != nullptr ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return item != nullptr ? SubclassWindow(item->m_hWnd) : FALSE;
}

// --- The window tree.

CWnd* CWnd::GetParent() const {
    return m_hWnd != nullptr ? FromHandle(ui::tree::ParentOrOwner(m_hWnd)) : nullptr;
}

CWnd* CWnd::GetOwner() const {
    return m_hWnd != nullptr && !m_hWnd->IsChild() ? FromHandle(m_hWnd->owner) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    return m_hWnd != nullptr ? FromHandle(ui::tree::TopLevelOf(m_hWnd)) : nullptr;
}

CWnd* CWnd::SetParent(CWnd* new_parent) {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    CWnd* old = GetParent();
    // A child can only leave its parent: a null new_parent makes it top-level and any other value
    // keeps it where it is.
    if (m_hWnd->IsChild()) {
        if (new_parent == nullptr) {
            ui::tree::MakeTopLevel(m_hWnd);
        }
        return old;
    }
    // A top-level window's owner becomes the top-level ancestor of new_parent, never a child
    // window.
    m_hWnd->top->SetOwner(new_parent != nullptr ? ui::tree::TopLevelOf(new_parent->m_hWnd)
                                                : nullptr);
    return old;
}

CWnd* CWnd::GetDlgItem(int id) const {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    // Only direct children are searched, and when two share an id the first in the list wins.
    for (HWND child : m_hWnd->children) {
        if (static_cast<int>(child->id) == id) {
            return child->wnd;
        }
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return m_hWnd != nullptr ? static_cast<int>(m_hWnd->id) : 0;
}

// --- Geometry.

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insert_after, int x, int y, int cx, int cy, UINT flags) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const CRect old = m_hWnd->rect;
    CRect next = old;
    if ((flags & SWP_NOMOVE) == 0) {
        // Example: old rect 10,20 to 110,70 with x 5, y 5, cx -3, cy 40 and no flags first moves
        // to 5,5 keeping 100x50, then becomes 0x40 because negative sizes clamp to zero.
        next = CRect::FromXywh(x, y, old.Width(), old.Height());
    }
    if ((flags & SWP_NOSIZE) == 0) {
        next = CRect::FromXywh(next.left, next.top, std::max(cx, 0), std::max(cy, 0));
    }
    const bool moved = next.left != old.left || next.top != old.top;
    const bool sized = next.Width() != old.Width() || next.Height() != old.Height();
    ui::tree::Place(m_hWnd, next, (flags & SWP_NOREDRAW) == 0);
    // Only a null insert_after raises the window; a given window leaves the stacking order
    // unchanged.
    if ((flags & SWP_NOZORDER) == 0 && insert_after == nullptr) {
        ui::tree::Raise(m_hWnd);
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindow((flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(SW_HIDE);
    }
    ui::MessageDispatch::NotifyMoveSize(m_hWnd, moved, sized);
    return TRUE;
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (m_hWnd == nullptr || rect == nullptr) {
        return;
    }
    const CPoint origin = ui::tree::ScreenOrigin(m_hWnd);
    *rect = CRect::FromXywh(origin.x, origin.y, m_hWnd->rect.Width(), m_hWnd->rect.Height());
}

void CWnd::GetClientRect(CRect* rect) const {
    if (m_hWnd != nullptr && rect != nullptr) {
        *rect = {0, 0, m_hWnd->rect.Width(), m_hWnd->rect.Height()};
    }
}

void CWnd::ScreenToClient(CPoint* point) const {
    // With a screen origin of 100,50, the screen point 130,60 becomes the client point 30,10;
    // ClientToScreen adds the origin back.
    const CPoint origin = ui::tree::ScreenOrigin(m_hWnd);
    point->x -= origin.x;
    point->y -= origin.y;
}

void CWnd::ScreenToClient(CRect* rect) const {
    const CPoint origin = ui::tree::ScreenOrigin(m_hWnd);
    *rect = rect->Offset(-origin.x, -origin.y);
}

void CWnd::ClientToScreen(CPoint* point) const {
    const CPoint origin = ui::tree::ScreenOrigin(m_hWnd);
    point->x += origin.x;
    point->y += origin.y;
}

void CWnd::ClientToScreen(CRect* rect) const {
    const CPoint origin = ui::tree::ScreenOrigin(m_hWnd);
    *rect = rect->Offset(origin.x, origin.y);
}

void CWnd::BringWindowToTop() {
    // Nothing moves or resizes, but with no SWP_NOZORDER and a null insert_after, SetWindowPos
    // raises the window.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// --- State.

BOOL CWnd::ShowWindow(int command) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const BOOL was_visible = m_hWnd->IsVisible() ? TRUE : FALSE;
    if (m_hWnd->IsChild()) {
        // Children only tell hiding from showing, so any command but SW_HIDE shows them; top-level
        // windows get the command itself.
        ShowChild(command != SW_HIDE);
    } else {
        m_hWnd->top->Show(command);
    }
    return was_visible;
}

void CWnd::ShowChild(bool show) {
    WindowState& s = *m_hWnd;
    if (show == s.IsVisible()) {
        return;
    }
    s.style = show ? (s.style | WS_VISIBLE) : (s.style & ~WS_VISIBLE);
    if (!show) {
        // A hidden child gives up capture, focus and hover tracking before its handlers hear of
        // it.
        TheFramework().ForgetInput(m_hWnd);
    }
    SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE);
    // A WM_SHOWWINDOW handler may have destroyed the window, which frees the record that s refers
    // to, so the method stops here.
    if (m_hWnd == nullptr) {
        return;
    }
    // The parent repaints the area the child covers, or uncovers when hidden, and a shown child
    // also repaints all of itself.
    s.parent->Invalidate(&s.rect, true);
    if (show) {
        s.Invalidate(nullptr, true);
    }
    ui::HostedChild::SyncInside(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return m_hWnd != nullptr && ui::tree::IsShowing(m_hWnd) ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
    return m_hWnd != nullptr && m_hWnd->minimized ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const {
    return m_hWnd != nullptr && m_hWnd->maximized ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const BOOL was_disabled = m_hWnd->IsEnabled() ? FALSE : TRUE;
    // Example: EnableWindow(TRUE) on an enabled window has was_disabled FALSE, so both sides are
    // true and it returns FALSE without sending WM_ENABLE.
    if ((enable != 0) == (was_disabled == FALSE)) {
        return was_disabled;
    }
    if (enable) {
        m_hWnd->style &= ~WS_DISABLED;
    } else {
        m_hWnd->style |= WS_DISABLED;
        TheFramework().ForgetInput(m_hWnd);
    }
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE);
    Invalidate(TRUE);
    return was_disabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_hWnd != nullptr && m_hWnd->IsEnabled() ? TRUE : FALSE;
}

void CWnd::SetWindowText(std::u16string_view text) {
    // lParam carries the address of this string_view, and DefaultProcedure reads it back as one,
    // so WM_SETTEXT handlers must read it that way and only during the send.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text));
}

std::u16string CWnd::GetWindowText() const {
    return m_hWnd != nullptr ? m_hWnd->text : std::u16string();
}

DWORD CWnd::GetStyle() const {
    return m_hWnd != nullptr ? m_hWnd->style : 0;
}

DWORD CWnd::GetExStyle() const {
    return m_hWnd != nullptr ? m_hWnd->ex_style : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    // Also FALSE when the change leaves the word as it was: style 0x3 with remove 0x1 and add 0x1
    // stays 0x3.
    return m_hWnd != nullptr && ChangeStyle(m_hWnd->style, remove, add, flags) ? TRUE : FALSE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    if (m_hWnd == nullptr || !ChangeStyle(m_hWnd->ex_style, remove, add, flags)) {
        return FALSE;
    }
    if (!m_hWnd->IsChild()) {
        m_hWnd->top->ExtendedStyleChanged();
    }
    return TRUE;
}

bool CWnd::ChangeStyle(DWORD& word, DWORD remove, DWORD add, UINT flags) {
    const DWORD next = (word & ~remove) | add;
    if (next == word) {
        return false;
    }
    word = next;
    if (flags != 0) {
        // Position, size and order are always kept, so only flags such as show, hide or no-redraw
        // take effect.
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    return true;
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    // The result is whatever the WM_SETICON handler returns; the default handling gives 0 for
    // child windows.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

// --- Painting.

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    if (m_hWnd != nullptr) {
        m_hWnd->Invalidate(rect, erase != 0);
    }
}

void CWnd::ValidateRect(const CRect* rect) {
    if (m_hWnd != nullptr) {
        m_hWnd->Validate(rect);
    }
}

void CWnd::UpdateWindow() {
    if (m_hWnd != nullptr) {
        // Paints what is pending across the whole top-level window, not only this one.
        ui::tree::TopLevelOf(m_hWnd)->top->PaintPending();
    }
}

CDC* CWnd::GetDC() {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    // Each call makes a new DC owned here, and the pointer stays valid until ReleaseDC or until
    // this object is destroyed.
    dcs_.push_back(std::make_unique<CDC>(m_hWnd));
    return dcs_.back().get();
}

int CWnd::ReleaseDC(CDC* dc) {
    // Returns 1 when the DC was found and freed, and 0 for a pointer not handed out here or
    // already released.
    return std::erase_if(dcs_, [dc](const std::unique_ptr<CDC>& p) { return p.get() == dc; }) != 0
               ? 1
               : 0;
}

BOOL CWnd::UpdateLayeredWindow(const base::Bitmap& picture, CPoint screen_position) {
    if (m_hWnd == nullptr || m_hWnd->IsChild() || (m_hWnd->ex_style & WS_EX_LAYERED) == 0) {
        return FALSE;
    }
    m_hWnd->top->PresentLayered(picture, screen_position);
    return TRUE;
}

// --- Input.

CWnd* CWnd::SetCapture() {
    // Returns the object of the previous capture, or null when there was none or that window is
    // gone.
    return FromHandle(TheFramework().Input().SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(TheFramework().Input().Capture());
}

CWnd* CWnd::SetFocus() {
    return FromHandle(TheFramework().Input().SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(TheFramework().Input().Focus());
}

// --- Messages.

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ui::MessageDispatch::Send(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

int CWnd::MessageBox(std::u16string_view text, const char16_t* caption, UINT type) {
    return MessageBoxW(m_hWnd, text, caption, type);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::Default() {
    // Uses the message now being dispatched, so it only makes sense inside a handler.
    const MSG& current = ui::MessageDispatch::Current();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ui::DefaultProcedure::Handle(*this, message, wParam, lParam);
}

// --- Message maps and colour requests.

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        return OnCommand(wParam, lParam);
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        return HandleCtlColor(message, wParam, lParam, result);
    }
    return DispatchToMap(message, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    return DispatchCommand(wParam, lParam);
}

BOOL CWnd::HandleCtlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const CtlColorArgs args{reinterpret_cast<CDC*>(wParam),
                            FromHandle(reinterpret_cast<HWND>(lParam)),
                            message - WM_CTLCOLORMSGBOX};
    // A control that answers its own colour request decides its colours; the parent's
    // handler only hears of the controls that leave them to it.
    if (args.wnd != nullptr && args.wnd != this &&
        args.wnd->OnChildNotify(message, wParam, lParam, result)) {
        return TRUE;
    }
    // Colour requests always count as handled: the result comes from the control's reflection, the
    // parent's colour map, or OnCtlColor, which by default runs the default handling.
    if (!DispatchColorRequest(args, result)) {
        *result = reinterpret_cast<LRESULT>(OnCtlColor(args.dc, args.wnd, args.kind));
    }
    return TRUE;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) {
        return FALSE;
    }
    const CtlColorArgs args{reinterpret_cast<CDC*>(wParam), this, message - WM_CTLCOLORMSGBOX};
    // A reflected handler counts only when it produced a nonzero brush; a zero result lets the
    // parent decide.
    return DispatchReflectedColorRequest(args, result) && *result != 0 ? TRUE : FALSE;
}

void CWnd::OnPaint() {
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
