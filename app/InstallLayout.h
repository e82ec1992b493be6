#pragma once

#include <optional>
#include <string>

#include "app/ExecutableNames.h"

// Where an installation puts everything, as paths of bytes.
struct InstallLayout {
    std::string install_folder;        // <local app data>/QuelmGame
    std::string installed_executable;  // the install folder and the executable's file name
    std::string desktop_folder;
    std::string desktop_shortcut;  // the desktop folder and the link name
    std::string program_group;     // the Programs folder and the base name
    std::string group_shortcut;
    std::string group_uninstall_shortcut;
    std::string icon_file;  // the program's icon in the user's icon theme; empty where none is

    // The icon the shortcuts name.
    static constexpr const char* kIconName = "QuelmMicroClient";

    // Nullopt when the user's folders cannot be resolved: nothing is then installed or
    // removed in a place the user did not mean.
    static std::optional<InstallLayout> Find(const ExecutableNames& names);
};
