#pragma once

#include <string>
#include <vector>

namespace platform {

// Where the program's web views keep what pages store (cookies, local storage, databases)
// and what they cache, as paths of bytes: a folder named kWebFolder in each of the program's
// own folders, kProgramFolder under one of the user's folders. Neither holds anything of
// another program. Looked up afresh on every call.
class WebDataFolders {
  public:
    static constexpr const char* kProgramFolder = "QuelmMicroClient";
    static constexpr const char* kWebFolder = "web";

    // The program's folders that hold web data, whether or not they are there now; none on a
    // system whose web control keeps its data for the whole system, and none that cannot be
    // resolved.
    static std::vector<std::string> ProgramFolders();
};

}  // namespace platform
