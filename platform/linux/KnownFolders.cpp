#include "platform/KnownFolders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/FilePaths.h"
#include "platform/linux/UserHome.h"

// The XDG folders: $XDG_DATA_HOME (else ~/.local/share), its applications/ folder, and the
// desktop as xdg-user-dir names it: XDG_DESKTOP_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/Desktop. GLib's own lookups cache what they found for the life of the process, so they
// are not used.
namespace platform {
namespace {

// The XDG rules ignore an empty or relative value.
std::optional<std::string> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> UnderHomeUnless(const char* variable, std::string_view below) {
    if (auto folder = AbsoluteVariable(variable)) {
        return folder;
    }
    const auto home = UserHome::Folder();
    return home ? std::optional(FilePaths::Join(*home, below)) : std::nullopt;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// What the shell makes of the text between double quotes: a backslash before a dollar sign,
// a backquote, a double quote or a backslash stands for that character.
std::string Unescaped(std::string_view quoted) {
    std::string text;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size() &&
            std::string_view("$`\"\\").find(quoted[i + 1]) != std::string_view::npos) {
            ++i;
        }
        text += quoted[i];
    }
    return text;
}

// "$HOME/Path" or "/Path" in double quotes; anything else is not a folder of this file's form.
std::optional<std::string> FolderOf(std::string_view value, const std::string& home) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::nullopt;
    }
    std::string folder = Unescaped(value.substr(1, value.size() - 2));
    if (folder == "$HOME" || folder.starts_with("$HOME/")) {
        folder = home + folder.substr(5);
    } else if (!folder.starts_with('/')) {
        return std::nullopt;
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// XDG_DESKTOP_DIR="..." from the user's folder settings; the last such line counts, as when
// the shell reads the file.
std::optional<std::string> ConfiguredDesktop(const std::string& home) {
    const auto config = UnderHomeUnless("XDG_CONFIG_HOME", ".config");
    if (!config) {
        return std::nullopt;
    }
    std::ifstream file(FilePaths::Join(*config, "user-dirs.dirs"));
    std::optional<std::string> desktop;
    constexpr std::string_view kName = "XDG_DESKTOP_DIR";
    for (std::string line; std::getline(file, line);) {
        std::string_view text = WithoutLeadingBlanks(line);
        if (!text.starts_with(kName)) {
            continue;
        }
        text = WithoutLeadingBlanks(text.substr(kName.size()));
        if (!text.starts_with('=')) {
            continue;
        }
        text = WithoutLeadingBlanks(text.substr(1));
        text = text.substr(0, text.find_last_not_of(" \t\r") + 1);
        if (auto folder = FolderOf(text, home)) {
            desktop = std::move(folder);
        }
    }
    return desktop;
}

}  // namespace

std::optional<std::string> KnownFolders::LocalAppData() {
    return UnderHomeUnless("XDG_DATA_HOME", ".local/share");
}

std::optional<std::string> KnownFolders::Desktop() {
    const auto home = UserHome::Folder();
    if (!home) {
        return std::nullopt;
    }
    if (auto configured = ConfiguredDesktop(*home)) {
        return configured;
    }
    return FilePaths::Join(*home, "Desktop");
}

std::optional<std::string> KnownFolders::Programs() {
    const auto data = LocalAppData();
    return data ? std::optional(FilePaths::Join(*data, "applications")) : std::nullopt;
}

}  // namespace platform
