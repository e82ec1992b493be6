// Shows one Win32 window of the window backend, for the end-to-end tests under Wine: a popup
// window at (100, 100) of 200 × 150 pixels, titled "win32 probe". "opaque" presents a red
// picture; "layered" presents a layered one whose left half is opaque blue and whose right
// half is fully transparent. It prints each press it hears ("press X Y" in client
// coordinates) and ends with status 0 after the first release, or when asked to close.
#include <cstdio>
#include <string>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "platform/win32/Win32NativeWindow.h"

namespace {

class ProbeSink final : public platform::NativeWindowSink {
  public:
    void OnNativeMouse(const platform::MouseEvent& event) override {
        if (event.kind == platform::MouseEvent::Kind::Press) {
            std::printf("press %d %d\n", event.position.x, event.position.y);
            std::fflush(stdout);
        } else if (event.kind == platform::MouseEvent::Kind::Release) {
            PostQuitMessage(0);
        }
    }
    void OnNativeKey(const platform::KeyEvent&) override {}
    void OnNativeGeometry(const base::Rect&) override {}
    void OnNativeState(bool, bool) override {}
    void OnNativeCloseRequest() override { PostQuitMessage(0); }
    void OnNativeExpose() override {}
    void OnNativeFocus(bool) override {}
    void OnNativeGrabBroken() override {}
};

int RunUntilReleased() {
    std::printf("shown\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int ShowOpaque(ProbeSink& sink) {
    platform::win32::Win32NativeWindow window(sink, platform::NativeWindowOptions{});
    window.SetTitle(u"win32 probe");
    window.SetGeometry({100, 100, 300, 250});
    auto picture = base::Bitmap::Create(200, 150);
    base::Graphics::FromBitmap(*picture)->FillRectangle(base::Color::FromArgb(255, 255, 0, 0),
                                                        {0, 0, 200, 150});
    window.Present(*picture, {0, 0, 200, 150});
    window.Show(platform::ShowCommand::Show);
    window.Present(*picture, {0, 0, 200, 150});
    return RunUntilReleased();
}

int ShowLayered(ProbeSink& sink) {
    platform::NativeWindowOptions options;
    options.layered = true;
    platform::win32::Win32NativeWindow window(sink, options);
    window.SetTitle(u"win32 probe");
    auto picture = base::Bitmap::Create(200, 150);
    base::Graphics::FromBitmap(*picture)->FillRectangle(base::Color::FromArgb(255, 0, 0, 255),
                                                        {0, 0, 100, 150});
    if (!window.PresentLayered(*picture, {100, 100})) {
        std::printf("PresentLayered failed\n");
        return 2;
    }
    window.Show(platform::ShowCommand::ShowNoActivate);
    return RunUntilReleased();
}

int main(int argc, char** argv) {
    ProbeSink sink;
    const std::string mode = argc > 1 ? argv[1] : "opaque";
    return mode == "layered" ? ShowLayered(sink) : ShowOpaque(sink);
}
