#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/TrayIcon.h"
#include "platform/win32/MessageWindow.h"
#include "platform/win32/PngIcon.h"

namespace platform::win32 {

// The program's icon in the taskbar's notification area. The taskbar reports the pointer on
// it to the message window with the icon's callback message; when Explorer restarts, the icon
// is added again. The restart is announced only to top-level windows, which the message window
// is not: a hidden top-level window of the icon's own hears it.
class Win32TrayIcon final : public TrayIcon {
  public:
    // The numbers the program has always used for its one icon.
    static constexpr UINT kIconId = 128;
    static constexpr UINT kCallbackMessage = 2024;

    // Null when the taskbar takes no icon.
    static std::unique_ptr<Win32TrayIcon> Create(MessageWindow& window, TrayIconSink& sink,
                                                 std::span<const std::uint8_t> icon_png,
                                                 std::u16string_view tip);
    // Use Create: this does not check that the taskbar took the icon.
    Win32TrayIcon(MessageWindow& window, TrayIconSink& sink, std::span<const std::uint8_t> png,
                  std::u16string_view tip);
    ~Win32TrayIcon() override;
    Win32TrayIcon(const Win32TrayIcon&) = delete;
    Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

    void SetTip(std::u16string_view tip) override;
    // The taskbar shows every icon it took, in its overflow area if not at once.
    bool IsShown() const override { return true; }

  private:
    bool Add();
    void OnNotification(LPARAM notification);

    MessageWindow& window_;
    MessageWindow broadcasts_{MessageWindow::Reach::Broadcasts};
    TrayIconSink& sink_;
    PngIcon icon_;
    std::u16string tip_;
    UINT taskbar_created_;
};

}  // namespace platform::win32
