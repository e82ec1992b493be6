#include "app/Uninstaller.h"

#include <utility>

#include "app/InstallLayout.h"
#include "app/SettingsStore.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

using platform::FileSystem;

Uninstaller::Uninstaller(std::string running_executable, SettingsStore& store)
    : running_executable_(std::move(running_executable)), store_(store) {}

void Uninstaller::RunUninstall() {
    store_.DeleteSettingsKey();
    const auto layout = InstallLayout::Find(ExecutableNames::Of(running_executable_));
    if (!layout) {
        return;
    }
    FileSystem::DeleteFile(layout->desktop_shortcut);
    if (FileSystem::IsFolder(layout->program_group)) {
        FileSystem::DeleteFile(layout->group_shortcut);
        FileSystem::DeleteFile(layout->group_uninstall_shortcut);
        FileSystem::RemoveEmptyFolder(layout->program_group);
    }
    if (!layout->icon_file.empty()) {
        FileSystem::DeleteFile(layout->icon_file);
    }
}

bool Uninstaller::StartSelfDelete() {
    return platform::Process::StartFileRemoval(running_executable_);
}
