#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform/WebView.h"

namespace platform::gtk {

// The GTK backend's web pages. It lives in a module of its own (web-engine.so, built into the
// executable and loaded by WebEngineModule) because linking the web engine costs more time
// than putting the launcher's picture on the screen: the program links it once the picture is
// there. Only this interface, free of WebKit's types, crosses between the two.
class WebEngine {
  public:
    virtual ~WebEngine() = default;

    // A view inside a window's overlay (GtkNativeWindow::ChildHost).
    virtual std::unique_ptr<WebView> CreateWebView(GtkOverlay* host, WebViewSink& sink,
                                                   const WebViewSettings& settings) = 0;
    virtual void ClearCookies() = 0;
};

}  // namespace platform::gtk

// The module's one entry point, found by this name; the caller owns what it returns.
extern "C" __attribute__((visibility("default"))) platform::gtk::WebEngine*
micro_client_web_engine_new();
