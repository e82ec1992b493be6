#pragma once

#include <filesystem>

namespace test {

// A new empty folder under the system's temporary folder, removed with everything in it when
// this goes, even after a test took its rights away.
class TempFolder {
  public:
    // The folder's name starts with the prefix, for whoever finds one left behind.
    explicit TempFolder(const char* prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace test
