#pragma once

#include <string>
#include <string_view>

// The names the program derives from its executable's file name.
struct ExecutableNames {
    // The file name cut at its first ".": "game.client" gives "game".
    static std::u16string BaseName(std::u16string_view file_name);
};
