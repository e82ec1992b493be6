// Drives a Win32 web view under Wine for the end-to-end tests: a window titled "win32 probe"
// with the system's WebBrowser control in it, whose host cancels game addresses as the
// launcher page does. It prints "shown" once the view is made, then one line for each
// navigation the control asks about ("navigate ADDRESS allow|cancel"), each new window a
// page asks for ("newwindow ADDRESS") and how the page's loads end ("finished", "failed
// ADDRESS" with " own page" when the program's own page replaced the control's). The
// program's answers to failed loads stand between the view and its host, as in the client.
// Commands, one per input line:
//   navigate ADDRESS | address (prints "address CURRENT") | quit
// It ends with status 0 on quit or when its input closes, 2 when the view cannot be made and
// 3 when no command comes for two minutes, so a failing test never hangs.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/TextEncoding.h"
#include "browser/GameAddress.h"
#include "browser/PageKeeper.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/Win32NativeWindow.h"
#include "platform/win32/Win32WebView.h"

namespace {

constexpr UINT kCommandArrived = WM_APP + 1;
constexpr UINT kIdleLimitMs = 120000;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class ProbeHost final : public platform::WebViewSink {
  public:
    bool OnBeforeNavigate(std::u16string_view address) override {
        const bool cancel = browser::IsGameAddress(address);
        Say("navigate " + base::ToUtf8(address) + (cancel ? " cancel" : " allow"));
        return cancel;
    }
    void OnNewWindow(std::u16string_view address, bool) override {
        Say("newwindow " + base::ToUtf8(address));
    }
};

// Tells what the view reports of its loads, and passes it on.
class LoadReports final : public platform::WebViewSink {
  public:
    explicit LoadReports(platform::WebViewSink& next) : next_(next) {}
    bool OnBeforeNavigate(std::u16string_view address) override {
        return next_.OnBeforeNavigate(address);
    }
    void OnNewWindow(std::u16string_view address, bool user_gesture) override {
        next_.OnNewWindow(address, user_gesture);
    }
    void OnLoadStarted() override { next_.OnLoadStarted(); }
    void OnLoadFinished() override {
        Say("finished");
        next_.OnLoadFinished();
    }
    bool OnLoadFailed(std::u16string_view address, bool cancelled) override {
        const bool own_page = next_.OnLoadFailed(address, cancelled);
        Say("failed " + base::ToUtf8(address) + (own_page ? " own page" : ""));
        return own_page;
    }

  private:
    platform::WebViewSink& next_;
};

class ProbeWindow final : public platform::NativeWindowSink {
  public:
    void OnNativeMouse(const platform::MouseEvent&) override {}
    void OnNativeKey(const platform::KeyEvent&) override {}
    void OnNativeGeometry(const base::Rect&) override {}
    void OnNativeState(bool, bool) override {}
    void OnNativeCloseRequest() override {}
    void OnNativeExpose() override {}
    void OnNativeFocus(bool) override {}
    void OnNativeGrabBroken() override {}
};

// The probe's input lines, read on a thread of their own that wakes the user-interface
// thread with a thread message for each.
class Input {
  public:
    explicit Input(DWORD ui_thread) : shared_(std::make_shared<Shared>()) {
        std::thread([shared = shared_, ui_thread] {
            std::string line;
            while (std::getline(std::cin, line)) {
                Post(*shared, ui_thread, line);
            }
            Post(*shared, ui_thread, "quit");
        }).detach();
    }

    std::optional<std::string> Next() {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->lines.empty()) {
            return std::nullopt;
        }
        std::string line = std::move(shared_->lines.front());
        shared_->lines.pop_front();
        return line;
    }

  private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
    };
    static void Post(Shared& shared, DWORD ui_thread, std::string line) {
        {
            const std::lock_guard lock(shared.mutex);
            shared.lines.push_back(std::move(line));
        }
        PostThreadMessageW(ui_thread, kCommandArrived, 0, 0);
    }

    std::shared_ptr<Shared> shared_;
};

// Runs one command; false when it is the last.
bool Run(const std::string& line, platform::win32::Win32WebView& view) {
    if (line.starts_with("navigate ")) {
        view.Navigate(base::FromUtf8(line.substr(9)));
    } else if (line == "address") {
        Say("address " + base::ToUtf8(view.CurrentAddress()));
    } else if (line == "quit") {
        return false;
    } else {
        Say("unknown command " + line);
    }
    return true;
}

int RunLoop(platform::win32::Win32WebView& view) {
    Input input(GetCurrentThreadId());
    UINT_PTR idle = SetTimer(nullptr, 0, kIdleLimitMs, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == WM_TIMER && message.wParam == idle) {
            Say("no command for two minutes");
            return 3;
        }
        if (message.hwnd == nullptr && message.message == kCommandArrived) {
            KillTimer(nullptr, idle);
            idle = SetTimer(nullptr, 0, kIdleLimitMs, nullptr);
            while (const std::optional<std::string> line = input.Next()) {
                if (!Run(*line, view)) {
                    return 0;
                }
            }
            continue;
        }
        // As the backend's pump does.
        if (!platform::win32::Win32WebView::PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

}  // namespace

int Probe() {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end as the script reads them, without CR
    int status = 2;
    {
        // It starts OLE on this thread, and runs the timers of the program's answers.
        platform::win32::Win32Backend backend;
        ProbeWindow window_sink;
        platform::win32::Win32NativeWindow window(window_sink, platform::NativeWindowOptions{});
        window.SetTitle(u"win32 probe");
        window.SetGeometry({100, 100, 740, 580});
        ProbeHost host;
        PageKeeper keeper(host, backend);
        LoadReports reports(keeper);
        const auto view = platform::win32::Win32WebView::Create(window.Handle(), reports,
                                                                platform::WebViewSettings{});
        keeper.Attach(view.get());
        if (view) {
            view->SetGeometry({20, 30, 620, 430});
            view->Show(true);
            window.Show(platform::ShowCommand::Show);
            Say("shown");
            status = RunLoop(*view);
        } else {
            Say("the web view could not be made");
        }
    }
    return status;
}

int main() {
    try {
        return Probe();
    } catch (const std::exception& error) {
        Say(std::string("the probe could not start: ") + error.what());
        return 2;
    }
}
