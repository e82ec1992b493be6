#pragma once

#include <unistd.h>

namespace platform {

// An open file descriptor, closed when it goes.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // True when the descriptor was open and closed without error: a write-back failure shows
    // here.
    bool Close() {
        const bool closed = fd_ >= 0 && close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

  private:
    int fd_;
};

}  // namespace platform
