#include "platform/FilePaths.h"

// Windows separates with "\" and takes "/" as well; paths kept as bytes are UTF-8, in which
// neither byte occurs inside a character.
namespace platform {

std::u16string FilePaths::FileName(std::u16string_view path) {
    const auto separator = path.find_last_of(u"\\/");
    return std::u16string(separator == std::u16string_view::npos ? path
                                                                 : path.substr(separator + 1));
}

std::string FilePaths::FileName(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string FilePaths::Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') {
        path += '\\';
    }
    return path + std::string(name);
}

}  // namespace platform
