/*
 * Keeps tray icons by (window, id). Each Entry owns its backend icon and also serves as that
 * icon's sink for pointer actions, which it posts to the window as the callback message. Add
 * creates the icon with an image and a tip, and Modify changes only the tip. Delete and
 * ForgetWindow remove entries, which destroys their icons with them.
 */
#include "ui/shell/TrayIconTable.h"

#include <iterator>
#include <string_view>

#include "platform/Backend.h"
#include "ui/drawing/Icon.h"
#include "ui/messages/MouseMessages.h"
#include "ui/window/Framework.h"

namespace ui {
namespace {

UINT MouseMessage(platform::MouseEvent::Kind kind, platform::MouseButton button) {
    using Kind = platform::MouseEvent::Kind;
    const UINT down = ButtonDownMessage(button);
    // Example: a right-button release gives WM_RBUTTONDOWN + 1, WM_RBUTTONUP; a double click gives
    // + 2; any other kind gives the down message.
    return kind == Kind::Release ? down + 1 : kind == Kind::DoubleClick ? down + 2 : down;
}

std::u16string_view TipOf(const NOTIFYICONDATAW& data) {
    if ((data.uFlags & NIF_TIP) == 0) {
        return {};
    }
    // Without a terminator, find gives npos and substr keeps the whole buffer.
    const std::u16string_view whole(data.szTip, std::size(data.szTip));
    return whole.substr(0, whole.find(u'\0'));
}

}  // namespace

class TrayIconTable::Entry final : public platform::TrayIconSink {
  public:
    Entry(HWND hwnd, UINT id, UINT callback) : hwnd_(hwnd), id_(id), callback_(callback) {}

    void OnTrayMouse(platform::MouseEvent::Kind kind, platform::MouseButton button) override {
        // callback is 0 when NIF_MESSAGE was missing, and no messages are posted then.
        if (callback_ != 0) {
            ::PostMessage(hwnd_, callback_, id_, static_cast<LPARAM>(MouseMessage(kind, button)));
        }
    }

    std::unique_ptr<platform::TrayIcon> icon;

  private:
    HWND hwnd_;
    UINT id_;
    UINT callback_;
};

TrayIconTable::TrayIconTable() = default;
TrayIconTable::~TrayIconTable() = default;
TrayIconTable::TrayIconTable(TrayIconTable&&) noexcept = default;
TrayIconTable& TrayIconTable::operator=(TrayIconTable&&) noexcept = default;

bool TrayIconTable::IsShown(HWND hwnd, UINT id) const {
    const auto it = icons_.find(std::make_pair(hwnd, id));
    return it != icons_.end() && it->second->icon != nullptr && it->second->icon->IsShown();
}

BOOL TrayIconTable::Add(const NOTIFYICONDATAW& data) {
    const auto key = std::make_pair(data.hWnd, data.uID);
    if (!Framework::Get().IsLive(data.hWnd) || icons_.contains(key)) {
        return FALSE;
    }
    const UINT callback = (data.uFlags & NIF_MESSAGE) != 0 ? data.uCallbackMessage : 0;
    auto entry = std::make_unique<Entry>(data.hWnd, data.uID, callback);
    // Without NIF_ICON or with a null icon the backend gets an empty image.
    std::span<const std::uint8_t> png;
    if ((data.uFlags & NIF_ICON) != 0 && data.hIcon != nullptr) {
        png = data.hIcon->png;
    }
    // The entry is heap-allocated, so the sink reference stays valid when the pointer later moves
    // into the map.
    entry->icon = Framework::Get().Backend().CreateTrayIcon(*entry, png, TipOf(data));
    // On failure the entry is freed and the table is unchanged.
    if (entry->icon == nullptr) {
        return FALSE;
    }
    icons_[key] = std::move(entry);
    return TRUE;
}

BOOL TrayIconTable::Modify(const NOTIFYICONDATAW& data) {
    const auto it = icons_.find({data.hWnd, data.uID});
    if (it == icons_.end()) {
        return FALSE;
    }
    // Flags other than NIF_TIP are ignored here, so the image and the callback stay as added.
    if ((data.uFlags & NIF_TIP) != 0) {
        it->second->icon->SetTip(TipOf(data));
    }
    return TRUE;
}

BOOL TrayIconTable::Delete(const NOTIFYICONDATAW& data) {
    // Erasing destroys the Entry and the icon it owns.
    return icons_.erase({data.hWnd, data.uID}) != 0 ? TRUE : FALSE;
}

void TrayIconTable::ForgetWindow(HWND hwnd) {
    std::erase_if(icons_, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
}

}  // namespace ui
