#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// A desktop entry read the way launchers read one: GLib's key file parser undoes the string
// escapes, "%%" becomes "%", and GLib's shell parser splits Exec into the program's argv.
struct DesktopEntryFile {
    std::string type;
    std::string name;
    std::string icon;
    std::vector<std::string> argv;

    // Nothing when the file cannot be read as a desktop entry, or Exec has a field code.
    static std::optional<DesktopEntryFile> Read(const std::filesystem::path& path);
    static std::optional<DesktopEntryFile> Parse(std::string_view text);
};

}  // namespace test
