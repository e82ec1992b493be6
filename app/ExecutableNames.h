#pragma once

#include <string>
#include <string_view>

// The names the program derives from its executable's file name. Installation and
// uninstallation form them the same way, so what one makes the other finds.
struct ExecutableNames {
    std::string file_name;            // as the system gives it: "my.game.client"
    std::string base_name;            // cut at its first ".": "my"
    std::string link_name;            // the shortcut to the program: "my.desktop"
    std::string uninstall_link_name;  // the shortcut that uninstalls: "卸载my.desktop"

    static ExecutableNames Of(std::string_view executable_path);

    // The file name cut at its first ".": "game.client" gives "game".
    static std::u16string BaseName(std::u16string_view file_name);
};
