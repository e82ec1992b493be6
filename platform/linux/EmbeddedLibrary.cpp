#include "platform/EmbeddedLibrary.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/linux/FileDescriptor.h"

namespace platform {
namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

// The image goes into an anonymous memory file, which the dynamic loader opens by its
// /proc/self/fd name like any other.
void* EmbeddedLibrary::Load(std::span<const std::uint8_t> image, const char* name,
                            std::string& problem) {
    auto file = std::make_unique<FileDescriptor>(memfd_create(name, MFD_CLOEXEC));
    if (!file->valid()) {
        problem = std::string("cannot make a memory file: ") + std::strerror(errno);
        return nullptr;
    }
    if (!WriteAll(file->get(), image)) {
        problem = std::string("cannot write the memory file: ") + std::strerror(errno);
        return nullptr;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file->get());
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        const char* error = dlerror();
        problem = error != nullptr ? error : "the dynamic loader refused it";
        return nullptr;
    }
    // The loader knows the library by that name and would hand it out again for the same
    // name, so the descriptor's number must never come back for another: it stays open.
    static std::vector<std::unique_ptr<FileDescriptor>> kept;
    kept.push_back(std::move(file));
    return library;
}

void* EmbeddedLibrary::Symbol(void* library, const char* name) {
    return library != nullptr ? dlsym(library, name) : nullptr;
}

}  // namespace platform
