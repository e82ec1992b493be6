#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "platform/win32/Win32Backend.h"

namespace {

constexpr UINT kNotice = WM_APP + 7;
constexpr wchar_t kClassName[] = L"Win32BackendTestNotices";
// How long the sender waits for the wait to end before it wakes the thread itself.
constexpr DWORD kRescueMilliseconds = 60000;

std::atomic<int> g_notices{0};

LRESULT CALLBACK CountNotices(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kNotice) {
        ++g_notices;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window of the calling thread that counts the notices it is sent.
class NoticeWindow {
  public:
    NoticeWindow() {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = &CountNotices;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = kClassName;
        RegisterClassExW(&window_class);
        handle_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    ~NoticeWindow() { DestroyWindow(handle_); }
    NoticeWindow(const NoticeWindow&) = delete;
    NoticeWindow& operator=(const NoticeWindow&) = delete;

    HWND handle() const { return handle_; }

  private:
    HWND handle_ = nullptr;
};

// The shell tells a tray icon's window of clicks with messages sent from its own thread, which
// the thread handles inside its wait without any message being posted. Whatever the handler
// posts to the framework's own queue must be seen at once, so the wait ends after a sent
// message as after a posted one.
TEST(Win32BackendTest, WaitEndsAfterAMessageSentFromAnotherThread) {
    platform::win32::Win32Backend backend;
    NoticeWindow window;
    ASSERT_NE(window.handle(), nullptr);
    g_notices = 0;
    HANDLE wait_ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(wait_ended, nullptr);
    std::atomic<bool> rescued{false};
    const DWORD waiting_thread = GetCurrentThreadId();
    std::thread sender([&] {
        SendNotifyMessageW(window.handle(), kNotice, 0, 0);
        // A wait that never ends is woken, so the test fails instead of hanging.
        if (WaitForSingleObject(wait_ended, kRescueMilliseconds) == WAIT_TIMEOUT) {
            rescued = true;
            PostThreadMessageW(waiting_thread, WM_NULL, 0, 0);
        }
    });
    // Posted messages of the system's own (COM's, for one) may end earlier waits.
    while (g_notices == 0 && !rescued) {
        backend.WaitForEvents();
    }
    SetEvent(wait_ended);
    sender.join();
    CloseHandle(wait_ended);
    EXPECT_FALSE(rescued) << "the wait went on after the sent message was handled";
    EXPECT_EQ(g_notices, 1);
}

}  // namespace
