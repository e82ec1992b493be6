#include "platform/Process.h"

#include <glib/gstdio.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/TextEncoding.h"

namespace platform {

std::u16string Process::ExecutablePath() {
    return base::FromUtf8(ExecutableFile());
}

std::string Process::ExecutableFile() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.native();
}

// Linux lets a running program's file go at once: the process keeps what it has mapped, and
// nothing is left running to do it later. A file already gone counts as removed.
bool Process::StartFileRemoval(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    return g_unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform
