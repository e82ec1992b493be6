#include "platform/Process.h"

#include <filesystem>
#include <system_error>

#include "base/TextEncoding.h"

namespace platform {

std::u16string Process::ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::u16string() : base::FromUtf8(path.string());
}

}  // namespace platform
