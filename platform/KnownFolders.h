#pragma once

#include <optional>
#include <string>

namespace platform {

// The user's own folders the program installs into, as paths of bytes; nullopt when the
// folder cannot be resolved. Each call looks afresh: nothing is cached, so a change of the
// environment or of the user's folder settings is seen at once.
class KnownFolders {
  public:
    // Where the user's programs keep their data.
    static std::optional<std::string> LocalAppData();
    // The user's desktop.
    static std::optional<std::string> Desktop();
    // Where the user's program menu is read from.
    static std::optional<std::string> Programs();
};

}  // namespace platform
