#pragma once

#include <string>
#include <vector>

#include "platform/NativeWindow.h"
#include "platform/WebView.h"

namespace platform::headless {

class HeadlessBackend;

// A web view without an engine: it records what it was asked to do, and a test plays the page
// by requesting navigations, which go through the host's hook like a real page's would.
class HeadlessWebView final : public WebView {
  public:
    HeadlessWebView(HeadlessBackend& backend, NativeWindow& parent, WebViewSink& sink,
                    WebViewSettings settings);
    ~HeadlessWebView() override;

    void SetGeometry(const base::Rect& client_rect) override { geometry = client_rect; }
    void Show(bool shown) override { visible = shown; }
    void Focus() override;
    void Navigate(std::u16string_view address) override;
    void Reload() override { ++reloads; }
    // A load under way is reported stopped, as engines do.
    void StopLoading() override;
    // What runs the page is ended; the test plays the engine's report of it (LosePage).
    void EndPage() override { ++ends; }
    void ShowHtml(std::string_view html, std::u16string_view address) override;
    void SetRightButtonAsLeft(bool enabled) override { right_as_left = enabled; }
    void SetMuted(bool is_muted) override { muted = is_muted; }
    std::u16string CurrentAddress() const override { return current; }

    // The page asks to go somewhere (a link, a script, a frame): true when it went.
    bool RequestNavigation(std::u16string_view address);
    // The page asks for a new window on an address; the host hears of it, the page stays.
    // The player clicks on the page first, as they would to open one.
    void RequestNewWindow(std::u16string_view address, bool user_gesture = true) {
        if (user_gesture) {
            sink.OnPlayerInput();
        }
        sink.OnNewWindow(address, user_gesture);
    }
    // The page asks for a new window again, on the player's last press.
    void RequestAnotherNewWindow(std::u16string_view address) { sink.OnNewWindow(address, true); }
    // The engine's reports of the page's load and of losing it, played by a test.
    void StartLoad();
    void FinishLoad();
    bool FailLoad(std::u16string_view address, bool was_cancelled);
    // The site answers the load with an HTTP status; an error one the host refuses ends the
    // load as a cancelled failure, as engines do. True when the page shows the answer.
    bool Answer(std::u16string_view address, int status);
    void LosePage() { sink.OnPageLost(); }
    void SetResponsive(bool responsive) { sink.OnPageResponsive(responsive); }

    NativeWindow& parent;
    WebViewSink& sink;
    const WebViewSettings settings;
    base::Rect geometry;
    bool visible = true;
    bool right_as_left = false;
    bool muted = false;
    int reloads = 0;
    int ends = 0;          // times EndPage was asked
    bool loading = false;  // between StartLoad and its end
    std::string html;      // the host's own page shown last
    std::u16string html_address;
    std::u16string current;
    std::vector<std::u16string> loaded;     // addresses that loaded, in order
    std::vector<std::u16string> cancelled;  // addresses the host refused

  private:
    HeadlessBackend& backend_;
};

}  // namespace platform::headless
