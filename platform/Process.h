#pragma once

#include <string>

namespace platform {

// The running process as the operating system sees it.
class Process {
  public:
    // The executable's full path; empty when it cannot be read.
    static std::u16string ExecutablePath();
    // The same path as the bytes the system gives, which need not be valid text: only these
    // address the file itself.
    static std::string ExecutableFile();
    // Starts a process of its own, detached and at the lowest priority, that deletes the file
    // and is never waited for; true when it was started.
    static bool StartFileRemoval(const std::string& path);
};

}  // namespace platform
