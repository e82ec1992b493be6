#pragma once

#include <string>
#include <vector>

namespace app {

// Uninstall mode is chosen by "/uninst" in any of the program's arguments, on its own or
// inside a longer one; the test is case-sensitive and needs the slash. The program's own path
// is never looked at: a path here is full of "/", and a folder named "uninst..." must not
// uninstall anything.
bool IsUninstallMode(const std::vector<std::string>& arguments);

}  // namespace app
