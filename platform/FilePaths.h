#pragma once

#include <string>
#include <string_view>

namespace platform {

// Paths as this system writes them.
class FilePaths {
  public:
    // The last part of a path: what follows its last separator, or the whole path.
    static std::u16string FileName(std::u16string_view path);
    // The same for a path kept as the bytes the system gives.
    static std::string FileName(std::string_view path);
    // The folder and the name with one separator between them; an empty folder gives the
    // name alone.
    static std::string Join(std::string_view folder, std::string_view name);
};

}  // namespace platform
