#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/RightButtonLatch.h"
#include "platform/WebView.h"
#include "platform/gtk/WebHandles.h"

namespace platform::gtk {

class WebContext;

// A WebKit view placed in a rectangle of a window's client area, inside the window's overlay
// (GtkNativeWindow::ChildHost). It never opens windows of its own: a page asking for one has
// its address reported to the host.
class GtkWebView final : public WebView {
  public:
    GtkWebView(GtkOverlay* host, WebViewSink& sink, const WebViewSettings& settings,
               std::shared_ptr<WebContext> context);
    ~GtkWebView() override;
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    void SetGeometry(const base::Rect& client_rect) override;
    void Show(bool visible) override;
    void Focus() override;
    void Navigate(std::u16string_view address) override;
    void Reload() override;
    void StopLoading() override;
    void EndPage() override;
    void ShowHtml(std::string_view html, std::u16string_view address) override;
    void SetRightButtonAsLeft(bool enabled) override;
    void SetMuted(bool muted) override;
    std::u16string CurrentAddress() const override;

  private:
    // The C callbacks GTK and WebKit call, defined next to the code that connects them.
    struct Signals;
    friend struct Signals;

    WebKitWebView* View() const { return WEBKIT_WEB_VIEW(view_.get()); }
    void OnPolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    void OnCreate(WebKitNavigationAction* action);
    // True when the host refused the page's error answer, which is then ignored.
    bool OnResponse(WebKitResponsePolicyDecision* decision);
    void OnProcessTerminated();
    // Goes back to the page after its web process died.
    void Relaunch();
    // True when the host shows a page of its own instead of the engine's.
    bool OnLoadFailed(const char* uri, const GError* error);
    void OnLoadChanged(WebKitLoadEvent event);
    void ForgetOwnPage();
    // The loading colour behind a page until it has loaded, then the engine's white again for
    // pages that leave their ground to it.
    void ShowLoadingColour(bool loading);
    // Until the view first shows a page, the waiting text shows once a load has had no answer
    // for kWaitingTextDelayMs, until the page commits, fails or is replaced.
    void StartWaiting();
    void StopWaiting();
    // The page's load ended, reported or not: a stop has nothing more to report.
    void EndLoad();
    // The engine throttles a page only when its view is not mapped: the view is hidden while
    // the host hides it or its window has no room for it.
    void OnHostAllocated(const GdkRectangle& host);
    void UpdateVisibility();
    void RewriteButton(GdkEventButton& event);
    void RewriteMotion(GdkEventMotion& event) const;

    WebViewSink& sink_;
    std::shared_ptr<WebContext> context_;
    ObjectPtr<GObject> host_;  // the window's overlay, kept for disconnecting from it
    OwnedWidgetPtr view_;
    base::Rect geometry_;
    bool shown_ = true;
    bool has_room_ = true;
    guint visibility_source_ = 0;  // applies a change of room after GTK's layout
    const bool context_menu_;
    const std::optional<base::Color> loading_colour_;
    RightButtonLatch right_button_;
    bool page_lost_ = false;  // the web process died; the next reload starts a new one
    // The host's own page (ShowHtml) is loading: the engine's events for it are not the page's.
    bool own_page_ = false;
    bool own_page_started_ = false;
    bool load_failed_ = false;  // the failed load's finish is still to come
    // Where the current load started: a failure after a redirect is the page's, tried again
    // there rather than at the address it was sent to.
    std::string load_address_;
    OwnedWidgetPtr waiting_;  // the waiting text over the view; null without one
    guint waiting_source_ = 0;
    bool waiting_shown_ = false;
    bool showed_page_ = false;  // a page or the host's own one has shown
    bool loading_ = false;      // a load of the page started and has not ended
    guint stop_source_ = 0;     // reports a stopped load the engine says nothing of
};

}  // namespace platform::gtk
