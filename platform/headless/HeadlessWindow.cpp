/*
 * A window kept in memory that stores its geometry, visibility and last presented picture, and
 * shares focus, stacking and the pointer grab with the backend. Show sets visibility and the
 * minimized flag, and its activating commands raise and focus through the backend. Present copies
 * an opaque window's surface, SetGeometry resizes that copy, and PresentLayered replaces geometry
 * and picture together. TakesPointerAt and PixelAt read these back in screen coordinates for hit
 * tests.
 */
#include "platform/headless/HeadlessWindow.h"

#include "base/Graphics.h"
#include "platform/headless/HeadlessBackend.h"

namespace platform::headless {

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, NativeWindowSink& window_sink,
                               const NativeWindowOptions& window_options)
    : sink(window_sink), options(window_options), backend_(backend) {}

HeadlessWindow::~HeadlessWindow() {
    backend_.Forget(this);
}

void HeadlessWindow::SetGeometry(const base::Rect& screen_rect) {
    geometry = screen_rect;
    // A layered window's picture comes only from PresentLayered, so here only its geometry
    // changes.
    if (!options.layered) {
        // An opaque window keeps what it showed where the new size still covers it.
        auto resized = base::Bitmap::Create(geometry.Width(), geometry.Height());
        if (picture != nullptr) {
            base::Graphics::FromBitmap(*resized)->DrawImage(*picture, 0, 0,
                                                            static_cast<int>(picture->GetWidth()),
                                                            static_cast<int>(picture->GetHeight()));
        }
        picture = std::move(resized);
    }
}

bool HeadlessWindow::CanMinimize() const {
    return backend_.window_manager;
}

void HeadlessWindow::Show(ShowCommand command) {
    switch (command) {
        case ShowCommand::Hide:
            visible = false;
            // Hiding releases the grab only when this window holds it.
            if (backend_.Grab() == this) {
                backend_.SetGrab(nullptr);
            }
            return;
        case ShowCommand::Minimize:
            // Without a window manager to hold it, the window leaves the screen.
            visible = CanMinimize();
            // Minimized is set even when the window leaves the screen, so TakesPointerAt refuses
            // it either way.
            minimized = true;
            return;
        // These three are treated alike: no maximized or restored size is recorded.
        case ShowCommand::Show:
        case ShowCommand::Maximize:
        case ShowCommand::Restore:
            visible = true;
            minimized = false;
            backend_.RaiseWindow(this);
            backend_.focused = this;
            return;
        // Shown without changing stacking or focus.
        case ShowCommand::ShowNoActivate:
            visible = true;
            minimized = false;
            return;
    }
}

void HeadlessWindow::Raise() {
    backend_.RaiseWindow(this);
}

void HeadlessWindow::Focus() {
    backend_.focused = this;
}

void HeadlessWindow::Present(const base::Bitmap& content, const base::Rect&) {
    // The whole surface is what the window shows now; a copy keeps it past the framework's
    // next change.
    picture = base::Bitmap::Create(static_cast<int>(content.GetWidth()),
                                   static_cast<int>(content.GetHeight()));
    base::Graphics::FromBitmap(*picture)->DrawImage(
        content, 0, 0, static_cast<int>(content.GetWidth()), static_cast<int>(content.GetHeight()));
}

bool HeadlessWindow::PresentLayered(const base::Bitmap& content, base::Point screen_position) {
    // The window's place and size follow the presented bitmap: 64x32 at (10,20) gets a 64x32
    // geometry with top-left (10,20).
    geometry = base::Rect::FromXywh(screen_position.x, screen_position.y,
                                    static_cast<int>(content.GetWidth()),
                                    static_cast<int>(content.GetHeight()));
    picture = base::Bitmap::Create(geometry.Width(), geometry.Height());
    base::Graphics::FromBitmap(*picture)->DrawImage(content, 0, 0, geometry.Width(),
                                                    geometry.Height());
    ++layered_presents;
    return true;
}

bool HeadlessWindow::GrabPointer() {
    // The grab is refused only when another window holds it; grabbing again while holding it
    // succeeds.
    if (backend_.Grab() != nullptr && backend_.Grab() != this) {
        return false;
    }
    backend_.SetGrab(this);
    return true;
}

void HeadlessWindow::UngrabPointer() {
    if (backend_.Grab() == this) {
        backend_.SetGrab(nullptr);
    }
}

void HeadlessWindow::BeginMoveDrag(base::Point) {
    backend_.StartMoveDrag(this);
}

bool HeadlessWindow::TakesPointerAt(base::Point screen) const {
    if (!visible || minimized || !geometry.Contains(screen)) {
        return false;
    }
    // A fully transparent pixel of a layered window lets the pointer through.
    return !options.layered || PixelAt(screen).A() != 0;
}

base::Color HeadlessWindow::PixelAt(base::Point screen) const {
    if (picture == nullptr || !geometry.Contains(screen)) {
        return {};
    }
    // Screen to picture coordinates: a window at (100,50) read at (110,55) gives picture pixel
    // (10,5).
    return picture->GetPixel(screen.x - geometry.left, screen.y - geometry.top);
}

}  // namespace platform::headless
