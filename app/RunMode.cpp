/*
 * A plain substring test over the arguments: "/uninstall" or "x/uninst" also chooses uninstall
 * mode.
 */
#include "app/RunMode.h"

#include <algorithm>

namespace app {

bool IsUninstallMode(const std::vector<std::string>& arguments) {
    return std::ranges::any_of(arguments, [](const std::string& argument) {
        return argument.find("/uninst") != std::string::npos;
    });
}

}  // namespace app
