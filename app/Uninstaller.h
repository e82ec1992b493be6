#pragma once

#include <string>
#include <vector>

class SettingsStore;

// Removes what the installer made, by the same names, what the program's pages kept, and then
// the running executable. Nothing that is missing is an error; what is removed is noted.
class Uninstaller {
  public:
    // The running executable's path as the system gives it.
    Uninstaller(std::string running_executable, SettingsStore& store);

    // The settings key, the desktop shortcut, the group's two shortcuts, the group when it is
    // empty by then, the icon with the theme's folders it leaves empty, and the web data with
    // the program's folders that held it when they are left empty.
    void RunUninstall();
    // Starts the removal of the running executable's file; true when it was started. The
    // install folder goes too when the file went at once and left it empty.
    bool StartSelfDelete();

    // The files and folders that were there and are gone, in the order they went.
    const std::vector<std::string>& Removed() const { return removed_; }

  private:
    void DeleteFile(const std::string& path);
    void RemoveEmptyFolder(const std::string& path);
    void RemoveTree(const std::string& path);
    void RemoveWebData();
    void RemoveIcon(const std::string& icon_file);
    // Notes the path when the removal took it away.
    template <class Remove>
    void Note(const std::string& path, Remove remove);

    std::string running_executable_;
    SettingsStore& store_;
    std::vector<std::string> removed_;
};
