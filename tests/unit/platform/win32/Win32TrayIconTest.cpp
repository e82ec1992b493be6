#include <gtest/gtest.h>

#include <cwchar>
#include <memory>

#include "platform/win32/MessageWindow.h"
#include "platform/win32/Win32TrayIcon.h"
#include "platform/windows/WindowsApi.h"

// After windows.h.
#include <shellapi.h>

namespace {

using platform::win32::MessageWindow;
using platform::win32::Win32TrayIcon;

class IgnoreTrayMouse final : public platform::TrayIconSink {
  public:
    void OnTrayMouse(platform::MouseEvent::Kind, platform::MouseButton) override {}
};

NOTIFYICONDATAW IconOf(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = Win32TrayIcon::kIconId;
    return data;
}

// Whether the taskbar holds the icon of this window: only an icon it holds can be changed.
bool TaskbarHolds(HWND window) {
    NOTIFYICONDATAW data = IconOf(window);
    data.uFlags = NIF_TIP;
    wcscpy(data.szTip, L"probe");
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// A restarted Explorer has lost every icon and announces itself to all top-level windows;
// the program's icon must come back then, though its notifications go to a message-only
// window, which no broadcast reaches.
TEST(Win32TrayIconTest, IconIsAddedAgainWhenTheTaskbarIsCreatedAgain) {
    MessageWindow window;
    IgnoreTrayMouse sink;
    const auto icon = Win32TrayIcon::Create(window, sink, {}, u"tray test");
    ASSERT_NE(icon, nullptr) << "the taskbar took no icon";
    ASSERT_TRUE(TaskbarHolds(window.Handle())) << "the taskbar does not hold the icon it took";

    // What Explorer's end does to the icon.
    NOTIFYICONDATAW data = IconOf(window.Handle());
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_FALSE(TaskbarHolds(window.Handle())) << "the taskbar still holds the deleted icon";

    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbar_created, 0u);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, taskbar_created, 0, 0, SMTO_ABORTIFHUNG, 10000, &result);
    EXPECT_TRUE(TaskbarHolds(window.Handle()))
        << "the icon was not added again after the taskbar's broadcast";
}

}  // namespace
