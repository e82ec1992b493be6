#include "app/Installer.h"

#include <utility>

#include "app/SettingsStore.h"
#include "platform/FileSystem.h"
#include "platform/ResourceStore.h"
#include "platform/Shortcut.h"

namespace {

using platform::FileSystem;

constexpr std::uint16_t kIconResource = 128;

platform::Shortcut ProgramShortcut(const std::string& title, const InstallLayout& layout) {
    return platform::Shortcut(title, layout.installed_executable, {}, InstallLayout::kIconName);
}

platform::Shortcut UninstallShortcut(const std::string& title, const InstallLayout& layout) {
    return platform::Shortcut("卸载" + title, layout.installed_executable, {"/uninst"},
                              InstallLayout::kIconName);
}

bool MakeShortcut(const platform::Shortcut& shortcut, const std::string& path) {
    return FileSystem::IsFile(path) || shortcut.Save(path);
}

}  // namespace

Installer::Installer(std::string running_executable, SettingsStore& store)
    : running_executable_(std::move(running_executable)),
      names_(ExecutableNames::Of(running_executable_)),
      store_(store) {}

// Another start may have installed meanwhile. Shortcuts are made only to a copy that is
// there, and the mark only once the copy and every shortcut are.
bool Installer::RunInstall(bool already_installed) {
    store_.RemoveAbandonedWrites();
    if (!already_installed && store_.IsInstalled()) {
        return true;
    }
    const auto layout = InstallLayout::Find(names_);
    if (!layout) {
        return false;
    }
    RemoveAbandonedWrites(*layout);
    if (!CopyExecutable(*layout)) {
        return false;
    }
    InstallIcon(*layout);
    if (!MakeDesktopShortcut(*layout) || !MakeProgramGroup(*layout)) {
        return false;
    }
    return already_installed || store_.MarkInstalled();
}

// What an earlier start killed half-way left beside each file it writes.
void Installer::RemoveAbandonedWrites(const InstallLayout& layout) {
    for (const auto* path :
         {&layout.installed_executable, &layout.desktop_shortcut, &layout.group_shortcut,
          &layout.group_uninstall_shortcut, &layout.icon_file}) {
        if (!path->empty()) {
            FileSystem::RemoveAbandonedWrites(*path);
        }
    }
}

// An installed executable is never replaced, even by a newer one, and the installed copy
// started from its place is not copied onto itself. True when the installed copy is there.
bool Installer::CopyExecutable(const InstallLayout& layout) const {
    if (FileSystem::IsFile(layout.installed_executable)) {
        return true;
    }
    return layout.installed_executable != running_executable_ &&
           FileSystem::CreateFolder(layout.install_folder) &&
           FileSystem::CopyNew(running_executable_, layout.installed_executable);
}

void Installer::InstallIcon(const InstallLayout& layout) const {
    if (layout.icon_file.empty() || FileSystem::IsFile(layout.icon_file)) {
        return;
    }
    const auto png = platform::ResourceStore::Find(platform::ResourceType::Icon, kIconResource);
    const auto slash = layout.icon_file.find_last_of('/');
    if (!png.empty() && FileSystem::CreateFolder(layout.icon_file.substr(0, slash))) {
        FileSystem::WriteFile(layout.icon_file, png, 0644);
    }
}

// A missing desktop folder is made, as the user's folder tools would.
bool Installer::MakeDesktopShortcut(const InstallLayout& layout) const {
    if (FileSystem::IsFile(layout.desktop_shortcut)) {
        return true;
    }
    return FileSystem::CreateFolder(layout.desktop_folder) &&
           ProgramShortcut(names_.base_name, layout).Save(layout.desktop_shortcut);
}

// Entry by entry: a start cut short may have left the group with only some of them.
bool Installer::MakeProgramGroup(const InstallLayout& layout) const {
    if (!FileSystem::CreateFolder(layout.program_group)) {
        return false;
    }
    const bool program =
        MakeShortcut(ProgramShortcut(names_.base_name, layout), layout.group_shortcut);
    const bool uninstall =
        MakeShortcut(UninstallShortcut(names_.base_name, layout), layout.group_uninstall_shortcut);
    return program && uninstall;
}
