#include "platform/Process.h"

#include <glib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "base/TextEncoding.h"
#include "platform/HandlePtr.h"

namespace platform {
namespace {

using GErrorPtr = HandlePtr<GError, g_error_free>;

// Runs in the new process before rm: a session of its own, so the program's terminal or
// process group ending does not end it, and the lowest priority.
void Detach(gpointer) {
    setsid();
    setpriority(PRIO_PROCESS, 0, 19);
}

}  // namespace

std::u16string Process::ExecutablePath() {
    return base::FromUtf8(ExecutableFile());
}

std::string Process::ExecutableFile() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.native();
}

// The path reaches rm as an argument of the shell script, never as part of its text, so no
// character in it means anything to the shell. Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts
// it through an intermediate child that ends at once: nobody has to wait for it.
bool Process::StartFileRemoval(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const char* argv[] = {"/bin/sh", "-c", "rm -f -- \"$1\"", "sh", path.c_str(), nullptr};
    GError* raw = nullptr;
    const bool started = g_spawn_async(
        "/", const_cast<gchar**>(argv), nullptr,
        static_cast<GSpawnFlags>(G_SPAWN_STDIN_FROM_DEV_NULL | G_SPAWN_STDOUT_TO_DEV_NULL |
                                 G_SPAWN_STDERR_TO_DEV_NULL),
        Detach, nullptr, nullptr, &raw);
    const GErrorPtr error(raw);
    return started;
}

}  // namespace platform
