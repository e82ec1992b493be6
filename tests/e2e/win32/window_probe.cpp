// Shows one Win32 window of the window backend, for the end-to-end test under Wine: a popup
// window at (100, 100) of 200 × 150 pixels, titled "win32 probe", showing the red picture
// presented to it. It prints each press it hears ("press X Y" in client coordinates) and ends
// with status 0 after the first release, or when asked to close.
#include <cstdio>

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

}  // namespace

int main() {
    ProbeSink sink;
    platform::win32::Win32NativeWindow window(sink, platform::NativeWindowOptions{});
    window.SetTitle(u"win32 probe");
    window.SetGeometry({100, 100, 300, 250});
    auto picture = base::Bitmap::Create(200, 150);
    base::Graphics::FromBitmap(*picture)->FillRectangle(base::Color::FromArgb(255, 255, 0, 0),
                                                        {0, 0, 200, 150});
    window.Present(*picture, {0, 0, 200, 150});
    window.Show(platform::ShowCommand::Show);
    window.Present(*picture, {0, 0, 200, 150});
    std::printf("shown\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
