#pragma once

#include <memory>
#include <string>

#include "base/Bitmap.h"
#include "platform/NativeWindow.h"
#include "platform/NativeWindowSink.h"

namespace platform::headless {

class HeadlessBackend;

// A native window kept in memory: what the framework asked of it, for tests to read, and the
// pixels it was last given, so tests can look at what would be on the screen.
class HeadlessWindow final : public NativeWindow {
  public:
    HeadlessWindow(HeadlessBackend& backend, NativeWindowSink& sink,
                   const NativeWindowOptions& options);
    ~HeadlessWindow() override;

    void SetGeometry(const base::Rect& screen_rect) override;
    void Show(ShowCommand command) override;
    bool CanMinimize() const override;
    void SetTitle(std::u16string_view text) override { title = text; }
    void SetIcon(std::span<const std::uint8_t> png) override { has_icon = !png.empty(); }
    void SetOwner(NativeWindow* window) override { owner = window; }
    void SetTaskbarVisible(bool shown) override { taskbar = shown; }
    void Raise() override;
    void Focus() override;
    void Present(const base::Bitmap& content, const base::Rect& dirty) override;
    bool PresentLayered(const base::Bitmap& content, base::Point screen_position) override;
    void SetCursor(Cursor shape) override { cursor = shape; }
    bool GrabPointer() override;
    void UngrabPointer() override;
    void BeginMoveDrag(base::Point screen_point) override;

    // Whether a pointer at this screen point is this window's: inside it, shown, and for a
    // layered window on a pixel that is not fully transparent.
    bool TakesPointerAt(base::Point screen) const;
    // The colour the window shows at a screen point; transparent outside it.
    base::Color PixelAt(base::Point screen) const;

    NativeWindowSink& sink;
    const NativeWindowOptions options;
    base::Rect geometry;
    bool visible = false;
    bool minimized = false;
    std::u16string title;
    bool has_icon = false;
    NativeWindow* owner = nullptr;
    bool taskbar = true;
    Cursor cursor = Cursor::Arrow;
    int layered_presents = 0;
    std::unique_ptr<base::Bitmap> picture;  // what the window shows, at its own size

  private:
    HeadlessBackend& backend_;
};

}  // namespace platform::headless
