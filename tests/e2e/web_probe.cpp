// Drives a web view of the GTK backend on a real display for the end-to-end tests. It shows one
// window with a web view in part of its client area and prints, one line each, what the view's
// host is told and what the window receives itself. The web view's document-start script gives
// pages window.external.probe. Commands, one per input line:
//   navigate ADDRESS | entry ADDRESS (its error answers count as failed loads) | reload |
//   refresh | address | focus | window-focus | right-as-left on|off | clear-cookies-and-reload |
//   geometry X Y W H | show 0|1 | window-geometry X Y W H | window-show 0|1 | grab | ungrab |
//   quit
// It exits when its input closes, and is killed by an alarm so a failing test never hangs.
//   web_probe [--context-menu] [--scroll-bars] [--end-unresponsive] [--host-ground]
// The host cancels every navigation whose address contains "cancelme". "reload" asks the view,
// "refresh" the keeper, as the program's refresh command does; --end-unresponsive has the
// keeper end a page that does not answer for a while by itself; --host-ground has the view
// wait on the program's ground and text, as its windows do.

#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "base/TextEncoding.h"
#include "browser/ErrorPages.h"
#include "browser/PageKeeper.h"
#include "platform/gtk/GtkBackend.h"

namespace {

using platform::MouseEvent;

constexpr unsigned kTimeoutSeconds = 60;
constexpr base::Color kWindowColor = base::Color::FromArgb(255, 0x20, 0x40, 0x80);
const base::Rect kWindowRect = base::Rect::FromXywh(100, 100, 640, 480);
const base::Rect kViewRect = base::Rect::FromXywh(20, 30, 500, 400);
constexpr const char* kDocumentStartScript =
    "window.external = { probe: 'web_probe', frame: location.pathname };";

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

// The host of the web view: it reports what it is asked and refuses "cancelme" addresses.
class ProbeHost final : public platform::WebViewSink {
  public:
    bool OnBeforeNavigate(std::u16string_view address) override {
        const std::string uri = base::ToUtf8(address);
        const bool cancel = uri.find("cancelme") != std::string::npos;
        Say("ask " + uri + (cancel ? " cancel" : " allow"));
        return cancel;
    }
    void OnNewWindow(std::u16string_view address, bool) override {
        Say("newwindow " + base::ToUtf8(address));
    }
    void OnWebViewFocus() override { Say("webview focus"); }
    void OnPageResponsive(bool responsive) override {
        Say(responsive ? "responsive 1" : "responsive 0");
    }
};

// The window under the web view reports its own pointer presses, leaves and keys.
class ProbeWindow final : public platform::NativeWindowSink {
  public:
    explicit ProbeWindow(platform::Backend& backend)
        : native_(backend.CreateNativeWindow(*this, platform::NativeWindowOptions{})) {}

    platform::NativeWindow& Native() { return *native_; }

    void OnNativeMouse(const MouseEvent& event) override {
        if (event.kind == MouseEvent::Kind::Press) {
            Say("window press " + std::to_string(event.position.x) + ' ' +
                std::to_string(event.position.y));
        } else if (event.kind == MouseEvent::Kind::Leave) {
            Say("window leave");
        }
    }
    void OnNativeKey(const platform::KeyEvent& event) override {
        if (event.down) {
            Say("window key " + std::to_string(event.virtual_key));
        }
    }
    void OnNativeGeometry(const base::Rect&) override {}
    void OnNativeState(bool, bool) override {}
    void OnNativeCloseRequest() override {}
    void OnNativeExpose() override {}
    void OnNativeFocus(bool) override {}
    void OnNativeGrabBroken() override {}

  private:
    std::unique_ptr<platform::NativeWindow> native_;
};

// The probe's input lines, read on a thread of their own, which may outlive main().
class Input {
  public:
    Input() : shared_(std::make_shared<Shared>()) {
        std::thread([shared = shared_] {
            std::string line;
            while (std::getline(std::cin, line)) {
                const std::lock_guard lock(shared->mutex);
                shared->lines.push_back(line);
            }
            const std::lock_guard lock(shared->mutex);
            shared->closed = true;
        }).detach();
    }

    // Runs the event loop until a line arrives; nullopt when the input has closed. The
    // reading thread cannot wake the loop, so a short timer keeps it turning.
    std::optional<std::string> RunLoopUntilLine(platform::Backend& backend) {
        for (;;) {
            {
                const std::lock_guard lock(shared_->mutex);
                if (!shared_->lines.empty()) {
                    std::string line = std::move(shared_->lines.front());
                    shared_->lines.pop_front();
                    return line;
                }
                if (shared_->closed) {
                    return std::nullopt;
                }
            }
            bool ticked = false;
            backend.StartTimer(50, [&ticked] { ticked = true; });
            while (!ticked) {
                backend.WaitForEvents();
            }
        }
    }

  private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool closed = false;
    };
    std::shared_ptr<Shared> shared_;
};

std::unique_ptr<base::Bitmap> SolidBitmap(int width, int height, base::Color color) {
    auto bitmap = base::Bitmap::Create(width, height);
    base::Graphics::FromBitmap(*bitmap)->FillRectangle(color, {0, 0, width, height});
    return bitmap;
}

// Carries out one command; false when the probe should end.
bool Run(const std::string& line, platform::Backend& backend, ProbeWindow& window,
         platform::WebView& view, PageKeeper& keeper) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "navigate") {
        std::string address;
        words >> address;
        view.Navigate(base::FromUtf8(address));
    } else if (command == "entry") {
        std::string address;
        words >> address;
        keeper.SetEntryPage(base::FromUtf8(address));
    } else if (command == "reload") {
        view.Reload();
    } else if (command == "refresh") {
        keeper.Refresh();
    } else if (command == "address") {
        Say("address " + base::ToUtf8(view.CurrentAddress()));
    } else if (command == "focus") {
        view.Focus();
    } else if (command == "window-focus") {
        window.Native().Focus();
    } else if (command == "right-as-left") {
        std::string state;
        words >> state;
        view.SetRightButtonAsLeft(state == "on");
    } else if (command == "clear-cookies-and-reload") {
        // At once, in one turn of the loop: the reload must not see the old cookies.
        backend.ClearWebCookies();
        view.Reload();
    } else if (command == "geometry") {
        int x = 0, y = 0, width = 0, height = 0;
        words >> x >> y >> width >> height;
        view.SetGeometry(base::Rect::FromXywh(x, y, width, height));
    } else if (command == "show") {
        int shown = 1;
        words >> shown;
        view.Show(shown != 0);
    } else if (command == "window-geometry") {
        int x = 0, y = 0, width = 0, height = 0;
        words >> x >> y >> width >> height;
        window.Native().SetGeometry(base::Rect::FromXywh(x, y, width, height));
    } else if (command == "window-show") {
        int shown = 1;
        words >> shown;
        window.Native().Show(shown != 0 ? platform::ShowCommand::Show
                                        : platform::ShowCommand::Hide);
    } else if (command == "grab") {
        Say(window.Native().GrabPointer() ? "grabbed" : "not grabbed");
    } else if (command == "ungrab") {
        window.Native().UngrabPointer();
    } else if (command == "quit") {
        return false;
    } else {
        Say("unknown command " + command);
        return true;
    }
    Say("done " + command);
    return true;
}

int Probe(int argc, char** argv) {
    platform::WebViewSettings settings;
    settings.document_start_script = kDocumentStartScript;
    bool end_unresponsive = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--context-menu") {
            settings.context_menu = true;
        } else if (option == "--scroll-bars") {
            settings.scroll_bars = true;
        } else if (option == "--end-unresponsive") {
            end_unresponsive = true;
        } else if (option == "--host-ground") {
            settings.loading_colour = base::Color::FromArgb(255, 0, 0, 0);
            settings.waiting_text = browser::WaitingText();
        } else {
            std::cerr << "usage: web_probe [--context-menu] [--scroll-bars] [--end-unresponsive]"
                         " [--host-ground]"
                      << std::endl;
            return 2;
        }
    }
    platform::gtk::GtkBackend backend;
    Input input;
    ProbeWindow window(backend);
    window.Native().SetTitle(u"Web probe");
    window.Native().SetGeometry(kWindowRect);
    window.Native().Present(*SolidBitmap(kWindowRect.Width(), kWindowRect.Height(), kWindowColor),
                            base::Rect::FromXywh(0, 0, kWindowRect.Width(), kWindowRect.Height()));
    ProbeHost host;
    // The program's own answers to failed loads and lost pages, as its windows have them.
    PageKeeper keeper(host, backend);
    std::unique_ptr<platform::WebView> view =
        backend.CreateWebView(window.Native(), keeper, settings);
    if (!view) {
        Say("no web view");
        return 1;
    }
    keeper.Attach(view.get());
    keeper.EndPageWhenUnresponsive(end_unresponsive);
    view->SetGeometry(kViewRect);
    view->Show(true);
    window.Native().Show(platform::ShowCommand::Show);
    Say("ready");
    while (const auto line = input.RunLoopUntilLine(backend)) {
        if (!Run(*line, backend, window, *view, keeper)) {
            break;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        alarm(kTimeoutSeconds);
        return Probe(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "web_probe: " << error.what() << std::endl;
        return 1;
    }
}
