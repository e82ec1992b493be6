#include "platform/win32/Win32Backend.h"

#include <ole2.h>
#include <shellapi.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "base/TextEncoding.h"
#include "platform/win32/MessageWindow.h"
#include "platform/win32/Win32NativeWindow.h"
#include "platform/win32/Win32TrayIcon.h"
#include "platform/win32/Win32WebView.h"
#include "platform/win32/WinInetCookies.h"
#include "platform/windows/WideText.h"

namespace platform::win32 {
namespace {

// The timer procedure gets no data of its own: it finds the process's one backend here.
Win32Backend* g_backend = nullptr;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR system_id, DWORD) {
    if (g_backend != nullptr) {
        g_backend->OnSystemTimer(system_id);
    }
}

UINT StyleOf(MessageBoxButtons buttons) {
    return buttons == MessageBoxButtons::YesNo ? MB_YESNO | MB_ICONQUESTION
                                               : MB_OK | MB_ICONINFORMATION;
}

MessageBoxAnswer AnswerOf(int answer) {
    switch (answer) {
        case IDYES:
            return MessageBoxAnswer::Yes;
        case IDNO:
            return MessageBoxAnswer::No;
        case IDOK:
            return MessageBoxAnswer::Ok;
        default:
            // The box could not be shown.
            return MessageBoxAnswer::None;
    }
}

}  // namespace

Win32Backend::Win32Backend() : messages_(std::make_unique<MessageWindow>()) {
    // The browser control needs OLE, not only COM, on the thread that shows it.
    if (FAILED(OleInitialize(nullptr))) {
        throw std::runtime_error("cannot start OLE on the user-interface thread");
    }
    g_backend = this;
    messages_->SetHandler(WM_HOTKEY, [this](WPARAM id, LPARAM) {
        const auto it = hot_keys_.find(static_cast<int>(id));
        if (it != hot_keys_.end()) {
            // A copy: the callback may release its own key.
            const std::function<void()> pressed = it->second;
            pressed();
        }
    });
}

Win32Backend::~Win32Backend() {
    for (const auto& [handle, pressed] : hot_keys_) {
        UnregisterHotKey(messages_->Handle(), handle);
    }
    for (const auto& [system_id, timer] : timers_) {
        KillTimer(nullptr, system_id);
    }
    g_backend = nullptr;
    OleUninitialize();
}

std::unique_ptr<NativeWindow> Win32Backend::CreateNativeWindow(NativeWindowSink& sink,
                                                               const NativeWindowOptions& options) {
    return std::make_unique<Win32NativeWindow>(sink, options);
}

// A message sent from another thread (the shell's word of a click on the tray icon) is handled
// inside the wait, and what its handler posts goes to the framework's queue, not the thread's:
// GetMessageW would go on waiting for a posted message. The wait ends at any message, sent ones
// included, and returns after at most one posted message, so the framework looks at its queue.
void Win32Backend::WaitForEvents() {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    // No window of the program posts WM_QUIT: the framework ends its own loop.
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) || message.message == WM_QUIT) {
        return;
    }
    if (!Win32WebView::PreTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::uint64_t Win32Backend::StartTimer(int milliseconds, std::function<void()> fire) {
    const UINT_PTR system_id =
        SetTimer(nullptr, 0, static_cast<UINT>(milliseconds < 0 ? 0 : milliseconds), &OnTimer);
    if (system_id == 0) {
        throw std::runtime_error("the system has no timer left");
    }
    const std::uint64_t id = next_timer_id_++;
    timers_[system_id] = Timer{id, std::move(fire)};
    return id;
}

void Win32Backend::StopTimer(std::uint64_t id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.id == id) {
            KillTimer(nullptr, it->first);
            timers_.erase(it);
            return;
        }
    }
}

void Win32Backend::OnSystemTimer(std::uintptr_t system_id) {
    // System timers repeat: this one fires once. It is forgotten before it fires, as the
    // callback may start and stop timers, itself too.
    KillTimer(nullptr, system_id);
    const auto it = timers_.find(system_id);
    if (it == timers_.end()) {
        return;
    }
    const std::function<void()> fire = std::move(it->second.fire);
    timers_.erase(it);
    fire();
}

base::Rect Win32Backend::WorkArea() {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        return {};
    }
    return {area.left, area.top, area.right, area.bottom};
}

base::Point Win32Backend::CursorPosition() {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

MessageBoxAnswer Win32Backend::ShowMessageBox(NativeWindow* owner, std::u16string_view text,
                                              std::u16string_view caption,
                                              MessageBoxButtons buttons) {
    const auto* native = dynamic_cast<const Win32NativeWindow*>(owner);
    const std::wstring wide_text = windows::Wide(text);
    const std::wstring wide_caption = windows::Wide(caption);
    const int answer = MessageBoxW(native != nullptr ? native->Handle() : nullptr,
                                   wide_text.c_str(), wide_caption.c_str(), StyleOf(buttons));
    return AnswerOf(answer);
}

bool Win32Backend::OpenUri(std::string_view uri) {
    // Through UTF-16: the UTF-8 form is platform_windows', which the backend's probes do not link.
    const std::wstring address = windows::Wide(base::FromUtf8(uri));
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean the address was handed on.
    return result > 32;
}

int Win32Backend::GrabHotKey(unsigned modifiers, std::uint8_t virtual_key, const HotKeyLabel&,
                             std::function<void()> pressed) {
    // Windows names no program's hot keys to the player: the label has nowhere to go.
    // Ids of an application's hot keys lie below 0xC000.
    if (next_hot_key_ >= 0xC000) {
        return 0;
    }
    const int handle = next_hot_key_;
    if (!RegisterHotKey(messages_->Handle(), handle, modifiers, virtual_key)) {
        return 0;
    }
    ++next_hot_key_;
    hot_keys_[handle] = std::move(pressed);
    return handle;
}

void Win32Backend::UngrabHotKey(int handle) {
    if (hot_keys_.erase(handle) > 0) {
        UnregisterHotKey(messages_->Handle(), handle);
    }
}

std::unique_ptr<WebView> Win32Backend::CreateWebView(NativeWindow& parent, WebViewSink& sink,
                                                     const WebViewSettings& settings) {
    auto* window = dynamic_cast<Win32NativeWindow*>(&parent);
    if (window == nullptr) {
        return nullptr;
    }
    return Win32WebView::Create(window->Handle(), sink, settings);
}

void Win32Backend::ClearWebCookies() {
    WinInetCookies::Clear();
}

std::unique_ptr<TrayIcon> Win32Backend::CreateTrayIcon(TrayIconSink& sink,
                                                       std::span<const std::uint8_t> icon_png,
                                                       std::u16string_view tip) {
    return Win32TrayIcon::Create(*messages_, sink, icon_png, tip);
}

}  // namespace platform::win32
