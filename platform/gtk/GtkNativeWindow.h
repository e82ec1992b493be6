#pragma once

#include <memory>

#include "platform/NativeWindow.h"
#include "platform/NativeWindowSink.h"
#include "platform/gtk/GHandles.h"
#include "platform/gtk/WindowContent.h"
#include "platform/gtk/WindowFrame.h"

namespace platform::gtk {

// A GTK toplevel that shows only what was presented to it: it keeps a copy of the picture at
// the window's size and paints that whenever the window needs drawing.
class GtkNativeWindow final : public NativeWindow {
  public:
    GtkNativeWindow(NativeWindowSink& sink, const NativeWindowOptions& options);
    ~GtkNativeWindow() override;
    GtkNativeWindow(const GtkNativeWindow&) = delete;
    GtkNativeWindow& operator=(const GtkNativeWindow&) = delete;

    void SetGeometry(const base::Rect& screen_rect) override;
    void Show(ShowCommand command) override;
    bool CanMinimize() const override;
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

    // For dialogs that stay above this window.
    GtkWindow* Window() const { return GTK_WINDOW(widget_.get()); }
    // The container web views are placed in, over the presented picture; made on first use.
    GtkOverlay* ChildHost();

  private:
    // The C callbacks GTK calls, defined next to the code that connects them.
    struct Signals;
    friend struct Signals;

    GdkWindow* NativeHandle() const { return gtk_widget_get_window(widget_.get()); }
    void MoveResize(const base::Rect& screen_rect);
    // Puts the content on the screen before returning, when the window is shown.
    void PaintNow();
    void OnConfigure(const GdkEventConfigure& event);
    void OnMap();
    // Shows the window with the keyboard, or raises it and gives it the keyboard when shown.
    void Activate();
    void ShowWithoutKeyboard();
    // Gives the mapped window the keyboard.
    void TakeKeyboard();
    // Reports a place the window manager gave the window's frame without telling the window.
    void OnFrameMoved();
    // The window manager's frame for a captioned window, as its options describe it.
    void LimitFrame();
    // A captioned window without a sizing border keeps the size the program gives it.
    void FixSize(int width, int height);
    // Ends a full-screen or maximised state the desktop put on the window, before it takes a
    // new size.
    void LeaveImposedState(int width, int height);
    // Moves the window back where the program put it, if the window manager put it elsewhere.
    void KeepPlace();
    void OnWindowState(const GdkEventWindowState& event);
    void OnGrabBroken(const GdkEventGrabBroken& event);

    // Events that arrive through a child (a web view) are the child's.
    bool IsOwnEvent(const GdkWindow* window) const { return window == NativeHandle(); }

    NativeWindowSink& sink_;
    WidgetPtr widget_;
    GtkWidget* child_host_ = nullptr;  // owned by the window
    WindowContent content_;
    bool pointer_grabbed_ = false;
    bool layered_ = false;
    base::Rect placed_;                       // where the program last put the window
    base::Rect reported_;                     // where the last configure event said it is
    bool placing_ = false;                    // shown, and not on the screen yet
    ShowCommand wanted_ = ShowCommand::Hide;  // how the program last showed or hid it
    bool has_area_ = true;  // the program gave it a size; a window without one is kept off
    NativeWindowOptions frame_options_;
    std::unique_ptr<WindowFrame> frame_;
};

}  // namespace platform::gtk
