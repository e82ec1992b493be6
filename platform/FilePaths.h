#pragma once

#include <string>
#include <string_view>

namespace platform {

// Paths as this system writes them.
class FilePaths {
  public:
    // The last part of a path: what follows its last separator, or the whole path.
    static std::u16string FileName(std::u16string_view path);
};

}  // namespace platform
