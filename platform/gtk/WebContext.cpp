#include "platform/gtk/WebContext.h"

#include <glib/gstdio.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/WebDataFolders.h"

namespace platform::gtk {
namespace {

// GLib's folders, which the sandbox binds, by the names an uninstallation looks for.
std::string FolderUnder(const char* base) {
    const CharsPtr path(g_build_filename(base, WebDataFolders::kProgramFolder,
                                         WebDataFolders::kWebFolder, nullptr));
    return path.get();
}

// A folder the engine can keep its files in, made if needed. The engine aborts on one it
// cannot use (a file in its place, no rights), with nothing on the screen.
bool Usable(const std::string& folder) {
    g_mkdir_with_parents(folder.c_str(), 0700);
    return g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR) &&
           g_access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
}

}  // namespace

WebContext::Folders WebContext::ChooseFolders() {
    Folders folders{FolderUnder(g_get_user_data_dir()), FolderUnder(g_get_user_cache_dir()), {}};
    if (Usable(folders.data) && Usable(folders.cache)) {
        return folders;
    }
    // The game still runs, only without a login kept for the next start. Memory, not a
    // temporary folder: the engine's processes may still write into a folder after the
    // program has gone, and a folder a crash or a signal left behind would keep the cookies.
    g_printerr("%s: cannot keep web data in %s or %s; this run keeps it in memory\n",
               g_get_prgname() != nullptr ? g_get_prgname() : "client", folders.data.c_str(),
               folders.cache.c_str());
    folders.in_memory = true;
    return folders;
}

WebsiteDataManagerPtr WebContext::MakeDataManager(const Folders& folders) {
    if (folders.in_memory) {
        return WebsiteDataManagerPtr(webkit_website_data_manager_new_ephemeral());
    }
    const std::string& data = folders.data;
    const std::string& cache = folders.cache;
    WebsiteDataManagerPtr manager(webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    // Without a file of their own the engine keeps cookies in memory only, and a login would
    // not survive a restart.
    const CharsPtr cookies(g_build_filename(data.c_str(), "cookies.sqlite", nullptr));
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager.get()), cookies.get(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    return manager;
}

WebContext::WebContext()
    : folders_(ChooseFolders()),
      data_(MakeDataManager(folders_)),
      context_(webkit_web_context_new_with_website_data_manager(data_.get())),
      cancellable_(g_cancellable_new()) {
    // Pages come from the internet: their processes run confined. WebKit itself honours
    // WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS where the kernel cannot provide the sandbox.
    webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
    // One game page at a time: a browser's large memory caches would only cost memory.
    webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
}

WebContext::~WebContext() {
    if (relaunch_source_ != 0) {
        g_source_remove(relaunch_source_);
    }
    g_cancellable_cancel(cancellable_.get());
}

void WebContext::AddView(WebKitWebView* view) {
    views_.push_back(view);
}

void WebContext::RemoveView(WebKitWebView* view) {
    std::erase(views_, view);
    std::erase_if(relaunches_, [view](const auto& entry) { return entry.first == view; });
}

void WebContext::AfterProcessDeath(WebKitWebView* view, std::function<void()> relaunch) {
    relaunches_.emplace_back(view, std::move(relaunch));
    // The engine tells every view of a dead process in turn; a view that came back at once
    // could only find the others' process dead, and would start one of its own.
    if (relaunch_source_ == 0) {
        relaunch_source_ = g_idle_add(RunRelaunches, this);
    }
}

gboolean WebContext::RunRelaunches(gpointer self) {
    auto* context = static_cast<WebContext*>(self);
    context->relaunch_source_ = 0;  // this source ends by returning REMOVE
    const auto age = [context](WebKitWebView* view) {
        return std::find(context->views_.begin(), context->views_.end(), view) -
               context->views_.begin();
    };
    auto& waiting = context->relaunches_;
    std::stable_sort(waiting.begin(), waiting.end(),
                     [&age](const auto& a, const auto& b) { return age(a.first) < age(b.first); });
    // An action may close a view, which takes its own entry out.
    while (!waiting.empty()) {
        auto relaunch = std::move(waiting.front().second);
        waiting.erase(waiting.begin());
        relaunch();
    }
    return G_SOURCE_REMOVE;
}

void WebContext::ClearCookies() {
    ++clears_pending_;
    // The callback may come after this object is gone; it holds only a weak pointer.
    auto weak_self = std::make_unique<std::weak_ptr<WebContext>>(weak_from_this());
    webkit_website_data_manager_clear(data_.get(), WEBKIT_WEBSITE_DATA_COOKIES, 0,
                                      cancellable_.get(), OnCleared, weak_self.release());
}

void WebContext::OnCleared(GObject* manager, GAsyncResult* result, gpointer weak_self) {
    const std::unique_ptr<std::weak_ptr<WebContext>> weak(
        static_cast<std::weak_ptr<WebContext>*>(weak_self));
    GError* raw_error = nullptr;
    webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result,
                                             &raw_error);
    const ErrorPtr error(raw_error);
    if (const std::shared_ptr<WebContext> self = weak->lock()) {
        // Failed or not, what waits must not wait for ever.
        if (--self->clears_pending_ == 0) {
            self->RunWaiting();
        }
    }
}

void WebContext::AfterCookiesCleared(const void* owner, std::function<void()> action) {
    if (clears_pending_ == 0) {
        action();
        return;
    }
    waiting_.emplace_back(owner, std::move(action));
}

void WebContext::Forget(const void* owner) {
    std::erase_if(waiting_, [owner](const auto& entry) { return entry.first == owner; });
}

void WebContext::RunWaiting() {
    // An action may queue or forget others.
    while (!waiting_.empty() && clears_pending_ == 0) {
        auto action = std::move(waiting_.front().second);
        waiting_.erase(waiting_.begin());
        action();
    }
}

}  // namespace platform::gtk
