#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/CaretBlinkTimeout.h"
#include "platform/gtk/WebHandles.h"

namespace platform::gtk {

// The web engine's state that every web view of the process shares: one set of engine
// processes, and one data folder of the program's own, where cookies persist across runs.
class WebContext final : public std::enable_shared_from_this<WebContext> {
  public:
    WebContext();
    ~WebContext();
    WebContext(const WebContext&) = delete;
    WebContext& operator=(const WebContext&) = delete;

    WebKitWebContext* Get() const { return context_.get(); }

    // The views of this context that are alive, oldest first. A new view is made related to
    // one of them, so all pages share one web process instead of starting one each.
    void AddView(WebKitWebView* view);
    void RemoveView(WebKitWebView* view);
    WebKitWebView* AnyView() const { return views_.empty() ? nullptr : views_.front(); }

    // Runs the action that brings the view's page back after its web process died, once every
    // view has heard of the death, and after the actions of the views made before it: a view
    // comes back in the process of the view it is related to only if that one is back first.
    void AfterProcessDeath(WebKitWebView* view, std::function<void()> relaunch);

    // Input reached a page, or a page that may take the keyboard came: the text caret blinks
    // again for a while.
    void NoteInput() { caret_.Restart(); }

    // Deletes every cookie. The engine does it in the background; loads queued through
    // AfterCookiesCleared wait for it.
    void ClearCookies();
    // Runs the action now, or once the cookies being deleted are gone. The owner names the
    // actions Forget drops.
    void AfterCookiesCleared(const void* owner, std::function<void()> action);
    void Forget(const void* owner);

  private:
    // Where the engine keeps its data and cache; none when the user's cannot be used, and the
    // engine then keeps them in memory for this run only.
    struct Folders {
        std::string data;
        std::string cache;
        bool in_memory = false;
    };
    static Folders ChooseFolders();
    static WebsiteDataManagerPtr MakeDataManager(const Folders& folders);
    static void OnCleared(GObject* manager, GAsyncResult* result, gpointer weak_self);
    void RunWaiting();
    static gboolean RunRelaunches(gpointer self);

    const Folders folders_;
    WebsiteDataManagerPtr data_;
    WebContextPtr context_;
    CancellablePtr cancellable_;
    int clears_pending_ = 0;
    std::vector<std::pair<const void*, std::function<void()>>> waiting_;
    std::vector<WebKitWebView*> views_;
    std::vector<std::pair<WebKitWebView*, std::function<void()>>> relaunches_;
    guint relaunch_source_ = 0;
    CaretBlinkTimeout caret_;
};

}  // namespace platform::gtk
