#pragma once

#include <string>

class SettingsStore;

// Removes what the installer made, by the same names, and then the running executable.
// Nothing is reported: what is missing is simply not removed.
class Uninstaller {
  public:
    // The running executable's path as the system gives it.
    Uninstaller(std::string running_executable, SettingsStore& store);

    // The settings key, the desktop shortcut, the group's two shortcuts, the group when it is
    // empty by then, and the icon. The install folder stays.
    void RunUninstall();
    // Starts the removal of the running executable's file; true when it was started.
    bool StartSelfDelete();

  private:
    std::string running_executable_;
    SettingsStore& store_;
};
