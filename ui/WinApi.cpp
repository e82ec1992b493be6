/*
 * Implements the Windows-style free functions by handing each to the framework singleton: its
 * message queue, input state, mouse tracker, hot-key and tray-icon registries, and the platform
 * backend. A window handle reaches the backend only through NativeOf, which checks that the
 * framework still counts the handle as live before walking to its top-level window; a dead handle
 * therefore arrives at the backend as a null native window, and PostMessage refuses it outright.
 * Cursor and icon handles are pointers into function-local static maps, so the same id always
 * yields the same pointer and it stays valid for the rest of the run.
 */
#include "ui/WinApi.h"

#include <map>
#include <memory>
#include <string>

#include "base/TextEncoding.h"
#include "platform/Backend.h"
#include "platform/ResourceStore.h"
#include "ui/drawing/Icon.h"
#include "ui/messages/MessageDispatch.h"
#include "ui/window/CWinApp.h"
#include "ui/window/Framework.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace {

ui::Framework& TheFramework() {
    return ui::Framework::Get();
}

// IDC_ARROW and any id not listed here both map to the arrow shape.
platform::Cursor ToCursor(UINT id) {
    switch (id) {
        case IDC_SIZENWSE:
            return platform::Cursor::SizeNWSE;
        case IDC_SIZENESW:
            return platform::Cursor::SizeNESW;
        case IDC_SIZEWE:
            return platform::Cursor::SizeWE;
        case IDC_SIZENS:
            return platform::Cursor::SizeNS;
        default:
            return platform::Cursor::Arrow;
    }
}

// A live child window resolves to the native window of the top-level window that holds it, so
// callers can pass the result straight to the backend.
platform::NativeWindow* NativeOf(HWND hwnd) {
    if (!TheFramework().IsLive(hwnd)) {
        return nullptr;
    }
    return ui::tree::TopLevelOf(hwnd)->top->Native();
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ui::MessageDispatch::Send(hwnd, message, wParam, lParam);
}

// A null hwnd skips the liveness check and is queued as is; the queued MSG gets time 0 and a
// default point.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && !TheFramework().IsLive(hwnd)) {
        return FALSE;
    }
    TheFramework().Queue().Post({hwnd, message, wParam, lParam, 0, {}});
    return TRUE;
}

void PostQuitMessage(int exit_code) {
    TheFramework().Queue().PostQuit(exit_code);
}

BOOL IsWindow(HWND hwnd) {
    return TheFramework().IsLive(hwnd) ? TRUE : FALSE;
}

BOOL ReleaseCapture() {
    TheFramework().Input().ReleaseCapture();
    return TRUE;
}

// The default member initialiser already sets cbSize, so only a caller that overwrites it with
// another value is refused.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        return FALSE;
    }
    return TheFramework().Tracker().Track(track->dwFlags, track->hwndTrack, track->dwHoverTime);
}

// Only SPI_GETWORKAREA with a non-null param is answered, by writing the backend's work area into
// the RECT; every other action yields FALSE and the two unnamed parameters are ignored.
BOOL SystemParametersInfoW(UINT action, UINT, void* param, UINT) {
    if (action == SPI_GETWORKAREA && param != nullptr) {
        *static_cast<RECT*>(param) = TheFramework().Backend().WorkArea();
        return TRUE;
    }
    return FALSE;
}

// Icons are reported as 32 by 32 pixels; every other index reads as 0.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        default:
            return 0;
    }
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = TheFramework().Backend().CursorPosition();
    return TRUE;
}

// Only Shift, Control and Alt (VK_MENU) are answered, from the framework's current modifier mask.
// A held key sets just the high bit, 0x8000, which is negative as a short; the toggle bit is never
// set and every other key reads as up.
short GetKeyState(int virtual_key) {
    const unsigned mods = TheFramework().Input().Modifiers();
    unsigned flag = 0;
    switch (virtual_key) {
        case VK_SHIFT:
            flag = platform::modifier::kShift;
            break;
        case VK_CONTROL:
            flag = platform::modifier::kControl;
            break;
        case VK_MENU:
            flag = platform::modifier::kAlt;
            break;
        default:
            return 0;
    }
    return (mods & flag) != 0 ? static_cast<short>(0x8000) : 0;
}

// Each CursorId in the map holds its own id, which SetCursor reads back through the handle. Ids
// outside the five listed yield null, and the instance argument is ignored.
HCURSOR LoadCursorW(void*, UINT id) {
    static const std::map<UINT, CursorId> cursors = {
        {IDC_ARROW, CursorId{IDC_ARROW}},       {IDC_SIZENWSE, CursorId{IDC_SIZENWSE}},
        {IDC_SIZENESW, CursorId{IDC_SIZENESW}}, {IDC_SIZEWE, CursorId{IDC_SIZEWE}},
        {IDC_SIZENS, CursorId{IDC_SIZENS}},
    };
    const auto it = cursors.find(id);
    return it != cursors.end() ? &it->second : nullptr;
}

// The handle is remembered in a static that starts as the arrow, and the previous one is returned.
// The shape goes to the capture window if there is one, else to the window under the pointer; when
// that window is not live only the remembered handle changes. A null handle shows the arrow.
HCURSOR SetCursor(HCURSOR cursor) {
    static HCURSOR current = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR previous = current;
    current = cursor;
    HWND capture = TheFramework().Input().Capture();
    HWND at = capture != nullptr ? capture : TheFramework().Tracker().UnderPointer();
    if (auto* native = NativeOf(at)) {
        native->SetCursor(ToCursor(cursor != nullptr ? static_cast<UINT>(*cursor) : IDC_ARROW));
    }
    return previous;
}

// The IconData keeps the PNG bytes together with the decoded image.
HICON LoadIconW(UINT id) {
    static std::map<UINT, std::unique_ptr<IconData>> icons;
    auto& slot = icons[id];
    if (slot == nullptr) {
        auto png = platform::ResourceStore::Find(platform::ResourceType::Icon,
                                                 static_cast<std::uint16_t>(id));
        // operator[] created the slot, so a missing resource erases it again: the map then holds
        // only loaded icons and a later call asks the resource store anew.
        if (png.empty()) {
            icons.erase(id);
            return nullptr;
        }
        slot = std::make_unique<IconData>(IconData{png, base::Image::FromPng(png)});
    }
    return slot.get();
}

// Any button type other than MB_YESNO in the low four bits shows an OK box.
int MessageBoxW(HWND owner, std::u16string_view text, const char16_t* caption, UINT type) {
    const std::u16string title = caption != nullptr ? std::u16string(caption) : AfxAppName();
    const auto buttons = (type & MB_TYPEMASK) == MB_YESNO ? platform::MessageBoxButtons::YesNo
                                                          : platform::MessageBoxButtons::Ok;
    const auto answer =
        TheFramework().Backend().ShowMessageBox(NativeOf(owner), text, title, buttons);
    switch (answer) {
        case platform::MessageBoxAnswer::Yes:
            return IDYES;
        case platform::MessageBoxAnswer::No:
            return IDNO;
        case platform::MessageBoxAnswer::Ok:
            return IDOK;
        case platform::MessageBoxAnswer::None:
            break;
    }
    // An answer of None maps to IDNO for a yes/no box and to IDCANCEL for an OK box.
    return buttons == platform::MessageBoxButtons::YesNo ? IDNO : IDCANCEL;
}

BOOL ShellExecuteOpen(std::u16string_view address) {
    return TheFramework().Backend().OpenUri(base::ToUtf8(address)) ? TRUE : FALSE;
}

void ClearWebCookies() {
    TheFramework().Backend().ClearWebCookies();
}

// The default name is "hotkey-" and the id, so id 3 becomes "hotkey-3", with an empty description.
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtual_key) {
    return RegisterNamedHotKey(hwnd, id, modifiers, virtual_key, "hotkey-" + std::to_string(id),
                               {});
}

BOOL RegisterNamedHotKey(HWND hwnd, int id, UINT modifiers, UINT virtual_key, std::string_view name,
                         std::u16string_view description) {
    return TheFramework().HotKeys().Register(
        hwnd, id, modifiers, virtual_key,
        platform::HotKeyLabel{std::string(name), std::u16string(description)});
}

BOOL HotKeysReachAllPrograms() {
    return TheFramework().Backend().HotKeysReach() == platform::HotKeyReach::AllPrograms ? TRUE
                                                                                         : FALSE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
    return TheFramework().HotKeys().Unregister(hwnd, id);
}

BOOL IsTrayIconShown(HWND hwnd, UINT id) {
    return TheFramework().TrayIcons().IsShown(hwnd, id) ? TRUE : FALSE;
}

// A handle that is not live counts as minimisable; only a live window whose native window says it
// cannot gives FALSE.
BOOL CanMinimizeWindow(HWND hwnd) {
    const platform::NativeWindow* native = NativeOf(hwnd);
    return native == nullptr || native->CanMinimize() ? TRUE : FALSE;
}

// cbSize is not checked; the whole structure goes to the tray registry, and any other message
// gives FALSE.
BOOL Shell_NotifyIconW(DWORD message, const NOTIFYICONDATAW* data) {
    if (data == nullptr) {
        return FALSE;
    }
    switch (message) {
        case NIM_ADD:
            return TheFramework().TrayIcons().Add(*data);
        case NIM_MODIFY:
            return TheFramework().TrayIcons().Modify(*data);
        case NIM_DELETE:
            return TheFramework().TrayIcons().Delete(*data);
        default:
            return FALSE;
    }
}
