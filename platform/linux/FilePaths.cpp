#include "platform/FilePaths.h"

namespace platform {

// Only "/" separates: a backslash is an ordinary character of a Linux file name.
std::u16string FilePaths::FileName(std::u16string_view path) {
    const auto slash = path.find_last_of(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::string FilePaths::FileName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FilePaths::Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + std::string(name);
}

}  // namespace platform
