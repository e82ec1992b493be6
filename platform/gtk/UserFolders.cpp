/*
 * Keeps GLib's cached user data, cache and config folders on paths that can be folders. A variable
 * naming something else is swapped for the default under the home folder only while GLib is first
 * asked, then put back.
 */
#include "platform/gtk/UserFolders.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <string>

#include "platform/gtk/GHandles.h"

namespace platform::gtk {
namespace {

// Whether a folder can be at the path: there is one, or nothing is there yet along a path of
// folders.
bool CanBeFolder(const char* path) {
    GStatBuf status;
    if (g_stat(path, &status) == 0) {
        return S_ISDIR(status.st_mode);
    }
    // Any other failure, such as a path running through a file or a missing right, counts as not a
    // folder.
    return errno == ENOENT;
}

void SettleOne(const char* variable, const char* under_home, const gchar* (*ask_glib)()) {
    const char* value = g_getenv(variable);
    if (value == nullptr || *value == '\0' || CanBeFolder(value)) {
        ask_glib();
        return;
    }
    const std::string given = value;
    const CharsPtr fallback(g_build_filename(g_get_home_dir(), under_home, nullptr));
    g_printerr("%s: %s=%s is not a folder; using %s\n",
               g_get_prgname() != nullptr ? g_get_prgname() : "client", variable, given.c_str(),
               fallback.get());
    g_setenv(variable, fallback.get(), TRUE);
    ask_glib();
    // GLib has already kept its answer, so restoring the given value leaves GLib on the fallback
    // while the environment shows the original.
    g_setenv(variable, given.c_str(), TRUE);
}

}  // namespace

void UserFolders::Settle() {
    SettleOne("XDG_DATA_HOME", ".local/share", g_get_user_data_dir);
    SettleOne("XDG_CACHE_HOME", ".cache", g_get_user_cache_dir);
    SettleOne("XDG_CONFIG_HOME", ".config", g_get_user_config_dir);
}

}  // namespace platform::gtk
