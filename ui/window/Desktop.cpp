/*
 * Keeps a backend pointer, a set of live handles, a top-level stacking list and the input and
 * shell tables in one static instance.
 */
#include "ui/window/Desktop.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Desktop& Desktop::Get() {
    static Desktop desktop;
    return desktop;
}

platform::Backend& Desktop::Backend() {
    if (backend_ == nullptr) {
        throw std::logic_error("no window backend installed");
    }
    return *backend_;
}

void Desktop::Reset() {
    // Leaves the backend, the live set and the stacking list as they are.
    tray_icons_ = TrayIconTable();
    hot_keys_ = HotKeyTable();
    queue_ = MessageQueue();
    tracker_ = MouseTracker();
    capture = nullptr;
    focus = nullptr;
    key_modifiers = 0;
}

void Desktop::Register(HWND hwnd) {
    live_.insert(hwnd);
}

void Desktop::Unregister(HWND hwnd) {
    live_.erase(hwnd);
}

void Desktop::AddTopLevel(HWND hwnd) {
    top_levels_.push_back(hwnd);
}

void Desktop::RemoveTopLevel(HWND hwnd) {
    top_levels_.erase(std::remove(top_levels_.begin(), top_levels_.end(), hwnd), top_levels_.end());
}

void Desktop::RaiseTopLevel(HWND hwnd) {
    // The end of the list is the top, so removing the window and then appending it raises it.
    RemoveTopLevel(hwnd);
    top_levels_.push_back(hwnd);
}

}  // namespace ui
