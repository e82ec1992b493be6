#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// A shared library carried inside the executable as bytes, loaded without a file of its own,
// so the program stays one file wherever it is copied. Once loaded it stays for the life of
// the process: libraries that start threads cannot be unloaded safely.
class EmbeddedLibrary {
  public:
    // Loads the image with every symbol bound at once; the libraries it needs are found as
    // usual, and like the executable's own they serve the libraries loaded after them. Null
    // with the reason in `problem` when the system refuses it. Called on one thread only.
    static void* Load(std::span<const std::uint8_t> image, const char* name, std::string& problem);
    // One of its symbols; null when it has none by that name.
    static void* Symbol(void* library, const char* name);
};

}  // namespace platform
