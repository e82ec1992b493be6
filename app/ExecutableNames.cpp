#include "app/ExecutableNames.h"

#include <algorithm>

#include "platform/FilePaths.h"
#include "platform/Shortcut.h"

namespace {

constexpr std::string_view kUninstallPrefix = "卸载";
// The longest file name the system takes, in bytes.
constexpr std::size_t kMaxFileName = 255;

// A name beginning with "." would leave nothing before its first dot; the leading dots are
// skipped instead, so no shortcut or program group goes without a name.
std::string InstallBaseName(std::string_view file_name) {
    std::string_view name =
        file_name.substr(std::min(file_name.find_first_not_of('.'), file_name.size()));
    name = name.substr(0, name.find('.'));
    return std::string(name.empty() ? file_name : name);
}

// Names are used whole however long they are, as long as the longest name formed from them,
// the uninstall shortcut's, fits a file name; a longer one is cut there, never inside a UTF-8
// character.
std::string FittingBaseName(std::string base) {
    const std::size_t room =
        kMaxFileName - kUninstallPrefix.size() - platform::Shortcut::FileName("").size();
    if (base.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        base.resize(cut);
    }
    return base;
}

}  // namespace

ExecutableNames ExecutableNames::Of(std::string_view executable_path) {
    ExecutableNames names;
    names.file_name = platform::FilePaths::FileName(executable_path);
    names.base_name = FittingBaseName(InstallBaseName(names.file_name));
    names.link_name = platform::Shortcut::FileName(names.base_name);
    names.uninstall_link_name = std::string(kUninstallPrefix) + names.link_name;
    return names;
}

std::u16string ExecutableNames::BaseName(std::u16string_view file_name) {
    return std::u16string(file_name.substr(0, file_name.find(u'.')));
}
