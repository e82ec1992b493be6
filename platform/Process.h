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
    // Deletes the running executable's file, or any other. Where the system keeps a running
    // program's file (Windows), a process of its own, detached and at the lowest priority,
    // deletes it later and is never waited for; elsewhere (Linux) it is gone on return. True
    // when the removal was done or started.
    static bool StartFileRemoval(const std::string& path);
};

}  // namespace platform
