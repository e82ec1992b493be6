#pragma once

#include <optional>
#include <string>

namespace platform {

// The user's home folder: $HOME when it is absolute, else the one the user database names,
// as the shell and GLib find it for a program started without HOME. Looked up afresh on
// every call.
class UserHome {
  public:
    static std::optional<std::string> Folder();
};

}  // namespace platform
