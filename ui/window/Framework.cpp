/*
 * Owns every window record in a map keyed by the record's own address, which serves as the HWND,
 * and keeps top-level stacking, input and queues beside it. Records come from CreateRecord and
 * leave only through DestroyRecord, which clears the object's m_hWnd. IsLive checks the map, so
 * stale handles are caught.
 */
#include "ui/window/Framework.h"

#include <algorithm>
#include <stdexcept>

#include "platform/NativeWindow.h"
#include "ui/messages/MessageDispatch.h"
#include "ui/window/CWnd.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {

Framework& Framework::Get() {
    static Framework framework;
    return framework;
}

platform::Backend& Framework::Backend() {
    if (backend_ == nullptr) {
        throw std::logic_error("no window backend installed");
    }
    return *backend_;
}

// Records, stacking and the backend stay; only queued messages, shell tables and input state are
// cleared.
void Framework::Reset() {
    tray_icons_ = TrayIconTable();
    hot_keys_ = HotKeyTable();
    queue_ = MessageQueue();
    tracker_ = MouseTracker();
    input_ = InputState();
}

HWND Framework::CreateRecord(CWnd* object, DWORD style, DWORD ex_style, UINT id,
                             std::u16string_view text, const CRect& rect, HWND parent) {
    auto record = std::make_unique<WindowState>(object, style, ex_style, id, text, rect);
    HWND hwnd = record.get();
    records_.emplace(hwnd, std::move(record));
    tree::Link(hwnd, parent);
    return hwnd;
}

void Framework::DestroyRecord(HWND hwnd) {
    MessageDispatch::Send(hwnd, WM_DESTROY);
    // The loops walk copies because each nested DestroyRecord unlinks its window and changes the
    // lists.
    const std::vector<HWND> children = hwnd->children;
    for (HWND child : children) {
        if (IsLive(child)) {
            DestroyRecord(child);
        }
    }
    const std::vector<HWND> tops = top_levels_;
    for (HWND other : tops) {
        // Owned top-level windows are destroyed along with their owner.
        if (other->owner == hwnd && IsLive(other)) {
            DestroyRecord(other);
        }
    }
    ForgetInput(hwnd);
    tree::Unlink(hwnd);
    MessageDispatch::Send(hwnd, WM_NCDESTROY);
    // Nothing the window held may reach a later window that gets the same record address.
    queue_.Forget(hwnd);
    hot_keys_.ForgetWindow(hwnd);
    tray_icons_.ForgetWindow(hwnd);
    // m_hWnd is cleared before the record is freed, so the object never holds a dead handle.
    hwnd->wnd->m_hWnd = nullptr;
    records_.erase(hwnd);
}

void Framework::AddTopLevel(HWND hwnd) {
    top_levels_.push_back(hwnd);
}

void Framework::RemoveTopLevel(HWND hwnd) {
    std::erase(top_levels_, hwnd);
}

void Framework::ForgetInput(HWND hwnd) {
    input_.Forget(hwnd);
    tracker_.WindowGone(hwnd);
}

void Framework::RaiseTopLevel(HWND hwnd) {
    RaiseOne(hwnd);
    // The recursion raises owned windows after their owner, and so above it, with their own owned
    // windows above them in turn.
    RaiseOwnedWindows(hwnd);
}

void Framework::RaiseOwnedWindows(HWND owner) {
    const std::vector<HWND> tops = top_levels_;
    for (HWND other : tops) {
        if (other->owner == owner && other->IsVisible() && IsLive(other)) {
            RaiseTopLevel(other);
        }
    }
}

void Framework::RaiseOne(HWND hwnd) {
    RemoveTopLevel(hwnd);
    // The end of top_levels_ is the top of the stacking order.
    top_levels_.push_back(hwnd);
    if (auto* native = hwnd->top->Native()) {
        native->Raise();
    }
}

}  // namespace ui
