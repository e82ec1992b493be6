#pragma once

#include <memory>

#include "platform/gtk/WebEngine.h"

namespace platform::gtk {

class WebContext;

// The web engine module's WebEngine: WebKit views sharing one WebContext.
class WebKitEngine final : public WebEngine {
  public:
    std::unique_ptr<WebView> CreateWebView(GtkOverlay* host, WebViewSink& sink,
                                           const WebViewSettings& settings) override;
    void ClearCookies() override;

  private:
    // Made on first use: the engine's processes start only when a page is wanted.
    const std::shared_ptr<WebContext>& Context();

    // Web views keep it too, so it outlives whichever goes last.
    std::shared_ptr<WebContext> context_;
};

}  // namespace platform::gtk
