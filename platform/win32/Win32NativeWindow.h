#pragma once

#include <memory>

#include "platform/NativeWindow.h"
#include "platform/NativeWindowSink.h"
#include "platform/win32/DibSection.h"
#include "platform/win32/PngIcon.h"
#include "platform/windows/WindowsApi.h"

namespace platform::win32 {

// A Win32 top-level window that shows only what was presented to it: it keeps a copy of the
// picture and paints that whenever Windows asks. A layered window shows its picture through
// UpdateLayeredWindow instead, with per-pixel alpha; pixels of alpha 0 take no input there.
class Win32NativeWindow final : public NativeWindow {
  public:
    Win32NativeWindow(NativeWindowSink& sink, const NativeWindowOptions& options);
    ~Win32NativeWindow() override;
    Win32NativeWindow(const Win32NativeWindow&) = delete;
    Win32NativeWindow& operator=(const Win32NativeWindow&) = delete;

    void SetGeometry(const base::Rect& screen_rect) override;
    void Show(ShowCommand command) override;
    // The taskbar holds every minimised window.
    bool CanMinimize() const override { return true; }
    void SetTitle(std::u16string_view title) override;
    void SetIcon(std::span<const std::uint8_t> png) override;
    void SetOwner(NativeWindow* owner) override;
    void SetTaskbarVisible(bool visible) override;
    void Raise() override;
    void Focus() override;

    void Present(const base::Bitmap& content, const base::Rect& dirty) override;
    bool PresentLayered(const base::Bitmap& content, base::Point screen_position) override;

    void SetCursor(Cursor cursor) override;
    bool GrabPointer() override;
    void UngrabPointer() override;
    void BeginMoveDrag(base::Point screen_point) override;

    HWND Handle() const { return window_; }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void ReportGeometry();
    void EnableOwner(bool enabled);

    NativeWindowSink& sink_;
    NativeWindowOptions options_;
    HWND window_ = nullptr;
    HWND owner_ = nullptr;
    std::unique_ptr<PngIcon> icon_;  // the window shows it until it has another
    HCURSOR cursor_ = nullptr;
    DibSection picture_;
    bool tracking_leave_ = false;
    bool grabbed_ = false;
};

}  // namespace platform::win32
