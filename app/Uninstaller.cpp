#include "app/Uninstaller.h"

#include <utility>

#include "app/InstallLayout.h"
#include "app/SettingsStore.h"
#include "platform/FilePaths.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/WebDataFolders.h"

using platform::FileSystem;

namespace {

// An icon sits in a theme's size folder's context folder (hicolor/128x128/apps): those three
// are the theme's folders an icon may have made. The themes' folder above them is shared.
constexpr int kIconThemeDepth = 3;

// The folder an icon file or theme folder is in: icon themes are a Linux desktop's, in its
// paths.
std::string ParentOf(const std::string& path) {
    const auto separator = path.rfind('/');
    return separator == std::string::npos || separator == 0 ? path : path.substr(0, separator);
}

bool Exists(const std::string& path) {
    return FileSystem::IsFile(path) || FileSystem::IsFolder(path);
}

}  // namespace

Uninstaller::Uninstaller(std::string running_executable, SettingsStore& store)
    : running_executable_(std::move(running_executable)), store_(store) {}

template <class Remove>
void Uninstaller::Note(const std::string& path, Remove remove) {
    const bool was_there = Exists(path);
    remove(path);
    if (was_there && !Exists(path)) {
        removed_.push_back(path);
    }
}

void Uninstaller::DeleteFile(const std::string& path) {
    Note(path, FileSystem::DeleteFile);
}

void Uninstaller::RemoveEmptyFolder(const std::string& path) {
    Note(path, FileSystem::RemoveEmptyFolder);
}

void Uninstaller::RemoveTree(const std::string& path) {
    Note(path, FileSystem::RemoveTree);
}

void Uninstaller::RunUninstall() {
    store_.DeleteSettingsKey();
    RemoveWebData();
    const auto layout = InstallLayout::Find(ExecutableNames::Of(running_executable_));
    if (!layout) {
        return;
    }
    DeleteFile(layout->desktop_shortcut);
    if (FileSystem::IsFolder(layout->program_group)) {
        DeleteFile(layout->group_shortcut);
        DeleteFile(layout->group_uninstall_shortcut);
        RemoveEmptyFolder(layout->program_group);
    }
    if (!layout->icon_file.empty()) {
        RemoveIcon(layout->icon_file);
    }
}

// The web data is the program's alone (the login among it): it goes whole. Only a link in its
// place is removed, never what the link points at.
void Uninstaller::RemoveWebData() {
    using platform::WebDataFolders;
    for (const std::string& folder : WebDataFolders::ProgramFolders()) {
        RemoveTree(platform::FilePaths::Join(folder, WebDataFolders::kWebFolder));
        RemoveEmptyFolder(folder);
    }
}

void Uninstaller::RemoveIcon(const std::string& icon_file) {
    DeleteFile(icon_file);
    std::string folder = icon_file;
    for (int i = 0; i < kIconThemeDepth; ++i) {
        folder = ParentOf(folder);
        RemoveEmptyFolder(folder);
        if (Exists(folder)) {
            return;
        }
    }
}

bool Uninstaller::StartSelfDelete() {
    bool started = false;
    Note(running_executable_, [&started](const std::string& path) {
        started = platform::Process::StartFileRemoval(path);
    });
    // Where the system keeps a running program's file, the folder still holds it and stays.
    if (const auto layout = InstallLayout::Find(ExecutableNames::Of(running_executable_))) {
        RemoveEmptyFolder(layout->install_folder);
    }
    return started;
}
