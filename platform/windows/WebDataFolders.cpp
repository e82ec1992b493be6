#include "platform/WebDataFolders.h"

namespace platform {

// The system's WebBrowser control keeps cookies and cache in the user's shared internet
// store, not in folders of the program's.
std::vector<std::string> WebDataFolders::ProgramFolders() {
    return {};
}

}  // namespace platform
