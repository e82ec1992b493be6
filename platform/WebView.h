#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Color.h"
#include "base/Geometry.h"
#include "platform/NativeChild.h"

namespace platform {

// How every web view of the process behaves; the host decides, the engine carries it out.
struct WebViewSettings {
    bool context_menu = false;  // the engine's own right-click menu
    bool scroll_bars = false;   // pages still scroll by wheel and keys without them
    // What shows where a page being loaded has not painted yet, instead of the engine's white,
    // which would flash in a window that is dark around the page. None for the engine's own.
    std::optional<base::Color> loading_colour;
    // Said on that ground while the view's first page takes a while to answer at all, so a
    // slow site shows the program waiting rather than an empty panel. None when empty.
    std::u16string waiting_text;
    // A script run at document start in every frame, before the page's own scripts: how the
    // host gives pages the objects it offers them (window.external).
    std::string document_start_script;
    // The same object for engines that ask the host for it (a COM host's GetExternal): a
    // member's id by name, none when the page may not have it, and what reading (true) or
    // calling (false) the member with that id gives; none when it gives nothing.
    std::function<std::optional<long>(std::u16string_view name)> external_member;
    std::function<std::optional<std::u16string>(long id, bool read)> external_invoke;
};

// What a web view reports. Everything arrives on the user-interface thread. The engine only
// reports and obeys; what a failed load or a lost page leads to is the host's decision.
class WebViewSink {
  public:
    virtual ~WebViewSink() = default;
    // Before every navigation of the page or one of its frames, the first one included.
    // Answering true cancels it: the page stays as it was. The host may destroy the view while
    // it answers; it then answers true.
    virtual bool OnBeforeNavigate(std::u16string_view address) = 0;
    // The page asks for a new window: a link with a target of its own, or window.open, blank
    // ones included, and whether the player's own click or key asked for it (a script on its
    // own does not). The view opens none and its page stays; the host decides where the
    // address goes.
    virtual void OnNewWindow(std::u16string_view address, bool user_gesture) = 0;
    virtual void OnWebViewFocus() {}
    // The player pressed a mouse button or a key on the page.
    virtual void OnPlayerInput() {}
    // The page itself (not a frame) began loading an address, or finished loading it. Pages
    // the host shows with ShowHtml report neither.
    virtual void OnLoadStarted() {}
    virtual void OnLoadFinished() {}
    // The page's load failed: the site did not answer, or the load was stopped or replaced
    // (`cancelled`). Answering true means the host shows a page of its own instead (ShowHtml),
    // so the engine shows none of its own.
    virtual bool OnLoadFailed(std::u16string_view /*address*/, bool /*cancelled*/) { return false; }
    // The site answered the page's own request (not a frame's) with an HTTP error status (400
    // and up). Answering true refuses the answer: the engine drops it and reports the load
    // failed as cancelled; false lets the site's page show as sent.
    virtual bool OnErrorStatus(std::u16string_view /*address*/, int /*status*/) { return false; }
    // What ran the page is gone: the page is frozen until it is loaded again (Reload).
    virtual void OnPageLost() {}
    // What runs the page stopped answering (a script that never ends), or answers again.
    // Engines that cannot tell report neither.
    virtual void OnPageResponsive(bool /*responsive*/) {}
};

// A web page shown inside a top-level window, in a rectangle of its client area. The engine's
// data (cookies, cache) lives in one per-process context with its own folder.
class WebView : public NativeChild {
  public:
    virtual void Navigate(std::u16string_view address) = 0;
    // Loads the current page again; after OnPageLost, in whatever now runs pages.
    virtual void Reload() = 0;
    // Stops the load under way. A stopped load is reported as a cancelled failure.
    virtual void StopLoading() = 0;
    // Ends what runs the page, however busy it is, and reports the page lost (OnPageLost) as
    // the engine hears of it. Engines whose pages run in the program's own process cannot, and
    // load the page again instead.
    virtual void EndPage() = 0;
    // Shows a page of the host's own, given as UTF-8 markup, in place of the current one, as
    // if it had come from `address`: the view's address stays, and links relative to it work.
    virtual void ShowHtml(std::string_view html, std::u16string_view address) = 0;
    // The right button reaches the page as the left one (press, release and motion state).
    virtual void SetRightButtonAsLeft(bool enabled) = 0;
    // Silences the page's sound, or lets it play again.
    virtual void SetMuted(bool muted) = 0;
    // The address shown now; empty before the first load.
    virtual std::u16string CurrentAddress() const = 0;
};

}  // namespace platform
