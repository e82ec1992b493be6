/*
 * Implements the module's WebEngine, where views and cookie clearing share one WebContext made on
 * first use, and exports the C entry point that makes a new engine.
 */
#include "platform/gtk/WebKitEngine.h"

#include "platform/gtk/GtkWebView.h"
#include "platform/gtk/WebContext.h"

namespace platform::gtk {

std::unique_ptr<WebView> WebKitEngine::CreateWebView(GtkOverlay* host, WebViewSink& sink,
                                                     const WebViewSettings& settings) {
    return std::make_unique<GtkWebView>(host, sink, settings, Context());
}

void WebKitEngine::ClearCookies() {
    Context()->ClearCookies();
}

const std::shared_ptr<WebContext>& WebKitEngine::Context() {
    if (!context_) {
        context_ = std::make_shared<WebContext>();
    }
    return context_;
}

}  // namespace platform::gtk

platform::gtk::WebEngine* micro_client_web_engine_new() {
    // Ownership crosses the C entry point as a raw pointer, and the loader wraps it again.
    return std::make_unique<platform::gtk::WebKitEngine>().release();
}
