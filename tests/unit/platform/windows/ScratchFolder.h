#pragma once

#include <filesystem>
#include <string>

namespace test {

// A new empty folder under the system's temporary folder, removed with everything in it when
// this goes. Its path as the platform's byte strings (UTF-8) come from Path().
class ScratchFolder {
  public:
    explicit ScratchFolder(const char* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside the folder, as UTF-8.
    std::string Path(const std::u8string& name = u8"") const;

  private:
    std::filesystem::path path_;
};

// The whole file, or "<missing>".
std::string ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const std::string& text);

}  // namespace test
