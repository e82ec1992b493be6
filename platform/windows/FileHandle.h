/*
 * Owns one file handle, treating both INVALID_HANDLE_VALUE and null as none. Close reports whether
 * CloseHandle succeeded and leaves INVALID_HANDLE_VALUE behind, so the destructor's later Close
 * does nothing.
 */
#pragma once

#include "platform/windows/WindowsApi.h"

namespace platform::windows {

// An open file handle, closed when it goes.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    bool Close() {
        const bool closed = valid() && CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_;
};

}  // namespace platform::windows
