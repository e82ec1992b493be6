#pragma once

#include <string>

#include "app/InstallLayout.h"

class SettingsStore;

// Makes sure the user has the program installed: a copy of the executable in the install
// folder, a shortcut on the desktop, a program group with a shortcut and an uninstall
// shortcut, the icon they show, and the install mark. Whatever is missing is made again, and
// the temporary files of writes an earlier start abandoned are removed.
class Installer {
  public:
    // The running executable's path as the system gives it.
    Installer(std::string running_executable, SettingsStore& store);

    // already_installed: what the settings store said just before. False when the installed
    // copy, a shortcut or the install mark could not be made; the mark then waits for the
    // next start, which tries again.
    bool RunInstall(bool already_installed);

  private:
    static void RemoveAbandonedWrites(const InstallLayout& layout);
    bool CopyExecutable(const InstallLayout& layout) const;
    void InstallIcon(const InstallLayout& layout) const;
    bool MakeDesktopShortcut(const InstallLayout& layout) const;
    bool MakeProgramGroup(const InstallLayout& layout) const;

    std::string running_executable_;
    ExecutableNames names_;
    SettingsStore& store_;
};
