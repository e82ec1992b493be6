#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file that starts a program with its arguments, shown under a title with an icon of the
// user's icon theme: a desktop entry on Linux, a shell link (.lnk) showing its program's own
// icon under its file name on Windows. Paths and arguments are bytes as the system gives
// them.
class Shortcut {
  public:
    Shortcut(std::string title, std::string target, std::vector<std::string> arguments,
             std::string icon_name);

    // A shortcut's file name for a name without extension.
    static std::string FileName(std::string_view name);

    // The file's whole text: desktop entries only, a Windows shortcut is binary.
    std::string Text() const;
    // Writes the file whole, at once, executable; true when it was saved.
    bool Save(const std::string& path) const;

  private:
    std::string title_;
    std::string target_;
    std::vector<std::string> arguments_;
    std::string icon_name_;
};

}  // namespace platform
