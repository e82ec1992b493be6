#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    void SetRightButtonAsLeft(bool enabled) override;
    void SetMuted(bool muted) override;
    std::u16string CurrentAddress() const override;

  private:
    // The C callbacks GTK and WebKit call, defined next to the code that connects them.
    struct Signals;
    friend struct Signals;

    WebKitWebView* View() const { return WEBKIT_WEB_VIEW(view_.get()); }
    // Asks the host; true when the navigation may go on. The host may destroy this view while
    // it answers, which `alive` tells afterwards.
    bool MayNavigate(const char* uri, const std::weak_ptr<int>& alive);
    void OnPolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    void OnCreate(WebKitNavigationAction* action);
    void ReportNewWindow(const std::string& uri);
    // Loads the page again in a new web process, or after repeated deaths shows why not.
    void OnProcessTerminated();
    void Relaunch();
    // A page that could not be loaded is replaced by one that says why and tries again, a
    // little later each time; a load that takes too long counts as failed. True when handled.
    bool OnLoadFailed(const char* uri, const GError* error);
    void OnLoadChanged(WebKitLoadEvent event);
    static gboolean LoadTimedOut(gpointer self);
    void StopLoadTimer();
    void ShowOwnPage(const std::string& page, const std::string& address);
    // The loading colour behind a page until it has loaded, then the engine's white again for
    // pages that leave their ground to it.
    void ShowLoadingColour(bool loading);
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
    bool right_as_left_ = false;
    bool right_press_rewritten_ = false;  // its release and drags are rewritten too
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<gint64> deaths_;  // when the web process died lately, monotonic microseconds
    guint load_timer_ = 0;        // the current load's time limit; 0 for none
    bool load_failed_ = false;
    bool timed_out_ = false;
    bool showing_own_page_ = false;
    int failures_ = 0;  // loads failed in a row
};

}  // namespace platform::gtk
