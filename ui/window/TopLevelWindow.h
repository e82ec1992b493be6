#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/NativeWindow.h"
#include "platform/NativeWindowSink.h"
#include "ui/WinDef.h"
#include "ui/drawing/Icon.h"
#include "ui/messages/InputTranslator.h"
#include "ui/window/WindowSurface.h"

namespace ui {

// What a top-level window has beyond a child: its native window (made when first shown) with
// its show states, title and icons, the surface its windows paint on, and the reports of the
// native window, which become messages.
class TopLevelWindow final : public platform::NativeWindowSink {
  public:
    explicit TopLevelWindow(HWND hwnd);
    ~TopLevelWindow() override;

    // Null until the window is first shown.
    platform::NativeWindow* Native() const { return native_.get(); }
    platform::NativeWindow& EnsureNative();

    // ShowWindow for a top-level window: hidden, shown, minimised, maximised over the work
    // area or restored to its normal place, with the size and move messages that follow.
    void Show(int command);
    // The window's rectangle changed by the program.
    void Placed(const CRect& screen_rect);
    // The top-level window this one stays above; null for none.
    void SetOwner(HWND owner);
    void SetTitle(std::u16string_view title);
    // The taskbar button follows WS_EX_APPWINDOW (a window without owner always has one).
    void ExtendedStyleChanged();
    HICON SetIcon(HICON icon, bool big);
    // The windowing system moves the window with the pointer, as dragging a caption does,
    // from the place of the last press in the window.
    void BeginMoveDrag();

    std::unique_ptr<base::Graphics> GraphicsFor(HWND hwnd, const std::optional<CRect>& clip);
    bool NeedsPaint() const;
    void PaintPending();
    // A layered window's picture, shown with its alpha; the window takes the picture's size
    // and the given place.
    void PresentLayered(const base::Bitmap& picture, CPoint screen_position);

    void OnNativeMouse(const platform::MouseEvent& event) override { input_.Mouse(event); }
    void OnNativeKey(const platform::KeyEvent& event) override { input_.Key(event); }
    void OnNativeGeometry(const base::Rect& screen_rect) override;
    void OnNativeState(bool minimized, bool maximized) override;
    void OnNativeCloseRequest() override;
    void OnNativeExpose() override { surface_.Exposed(); }
    void OnNativeFocus(bool focused) override;
    void OnNativeGrabBroken() override;

  private:
    bool IsLayered() const;
    bool HasTaskbarButton() const;
    // The keyboard is in a window this one owns, directly or through others.
    bool OwnsTheFocus() const;
    void Minimize(platform::NativeWindow& native);
    void Maximize(platform::NativeWindow& native);
    void Restore(platform::NativeWindow& native);
    void ShowOwnedWindows(bool shown);

    HWND hwnd_;
    std::unique_ptr<platform::NativeWindow> native_;
    bool native_layered_ = false;
    WindowSurface surface_;
    InputTranslator input_;
    HICON big_icon_ = nullptr;
    HICON small_icon_ = nullptr;
};

}  // namespace ui
