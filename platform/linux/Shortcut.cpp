#include "platform/Shortcut.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/HandlePtr.h"

// A desktop entry. Exec is written by the desktop-entry rules in two layers: each argument
// that needs it is put in double quotes, inside which ", `, $ and \ take a backslash, and a
// % is doubled everywhere since it starts a field code; then the whole value takes the key
// file's string escapes (\\, \n, \t, \r), which readers undo first. So a backslash in a path
// is written as four.
namespace platform {
namespace {

using GCharPtr = HandlePtr<gchar, g_free>;

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

std::string FieldCodesEscaped(std::string_view argument) {
    std::string text;
    for (const char c : argument) {
        text += c;
        if (c == '%') {
            text += '%';
        }
    }
    return text;
}

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// Beyond the reserved characters, a control character takes quotes too: a key file drops a
// form feed at the start of a value, so an unquoted one there would change the program.
bool NeedsQuotes(std::string_view argument) {
    return argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos ||
           std::any_of(argument.begin(), argument.end(), IsControl);
}

std::string Quoted(std::string_view argument) {
    if (!NeedsQuotes(argument)) {
        return FieldCodesEscaped(argument);
    }
    std::string text = "\"";
    for (const char c : FieldCodesEscaped(argument)) {
        if (kEscapedInQuotes.find(c) != std::string_view::npos) {
            text += '\\';
        }
        text += c;
    }
    return text + "\"";
}

// The key file's escapes for a string value; a leading space would otherwise be dropped.
std::string StringEscaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
            case '\\':
                text += "\\\\";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\r':
                text += "\\r";
                break;
            case ' ':
                text += i == 0 ? "\\s" : " ";
                break;
            default:
                text += value[i];
        }
    }
    return text;
}

// A title is shown, not used to find anything, so bytes that are not UTF-8 become U+FFFD, and
// so do control characters: desktops show none of them, and a key file drops a form feed at
// the start of a value.
std::string ValidTitle(const std::string& title) {
    const GCharPtr valid(g_utf8_make_valid(title.c_str(), static_cast<gssize>(title.size())));
    std::string shown;
    for (const char* c = valid.get(); *c != '\0'; ++c) {
        if (IsControl(*c)) {
            shown += "\xEF\xBF\xBD";
        } else {
            shown += *c;
        }
    }
    return shown;
}

}  // namespace

Shortcut::Shortcut(std::string title, std::string target, std::vector<std::string> arguments,
                   std::string icon_name)
    : title_(std::move(title)),
      target_(std::move(target)),
      arguments_(std::move(arguments)),
      icon_name_(std::move(icon_name)) {}

std::string Shortcut::FileName(std::string_view name) {
    return std::string(name) + ".desktop";
}

std::string Shortcut::Text() const {
    std::string exec = Quoted(target_);
    for (const auto& argument : arguments_) {
        exec += " " + Quoted(argument);
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           StringEscaped(ValidTitle(title_)) +
           "\n"
           "Exec=" +
           StringEscaped(exec) +
           "\n"
           "Icon=" +
           StringEscaped(icon_name_) + "\n";
}

bool Shortcut::Save(const std::string& path) const {
    const std::string text = Text();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return FileSystem::WriteFile(path, std::span(bytes, text.size()), 0755);
}

}  // namespace platform
