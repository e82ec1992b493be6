#include "platform/SettingsKey.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/HandlePtr.h"
#include "platform/linux/UserHome.h"

// A key is the file <config home>/<key name>/settings.ini:
//
//   ; micro-client settings key, format 1
//   ; ...comments...
//   Installed=dword:00000001
//   hotkey=hex:42,06
//
// The first line identifies the format; a later version that stays compatible keeps it and
// adds lines or types, which this version keeps as they are when it rewrites the file.
namespace platform {
namespace {

using GCharPtr = HandlePtr<gchar, g_free>;

constexpr std::string_view kSignature = "; micro-client settings key, format 1";
// Some editors put one before the text they save; a rewrite leaves it out.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeaderComments =
    "; Each value is one line: name=dword:<8 hex digits> for a 32-bit number,\n"
    "; name=hex:<bytes as hex pairs, comma-separated> for any other size.\n"
    "; Lines of other forms are kept as they are.\n";
constexpr std::string_view kDword = "dword:";
constexpr std::string_view kHex = "hex:";
// Far beyond what a key holds; a larger file is not one of ours.
constexpr off_t kMaxFileSize = 64 * 1024;

struct KeyPaths {
    std::string folder;
    std::string file;
};

// What lies at a key's path.
struct KeyFile {
    enum class State {
        Missing,
        Key,
        Damaged,   // a regular file that is not a key
        Unusable,  // something that cannot be read or replaced: a folder, no permission
    };
    State state = State::Missing;
    std::vector<std::string> lines;  // the key's complete lines after the signature
};

// XDG: a relative XDG_CONFIG_HOME is invalid and ignored; the home is found as for the
// other folders.
std::optional<std::string> ConfigHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return std::string(config);
    }
    const auto home = UserHome::Folder();
    return home ? std::optional(*home + "/.config") : std::nullopt;
}

// The name becomes a folder name, so it must not climb or descend.
bool IsValidKeyName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool IsValidValueName(std::string_view name) {
    return !name.empty() &&
           name.find_first_of(std::string_view("=\r\n\0", 4)) == std::string_view::npos;
}

std::optional<KeyPaths> PathsOf(std::string_view key_name) {
    const auto home = ConfigHome();
    if (!home || !IsValidKeyName(key_name)) {
        return std::nullopt;
    }
    std::string folder = *home + "/" + std::string(key_name);
    std::string file = folder + "/settings.ini";
    return KeyPaths{std::move(folder), std::move(file)};
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// A line cut short has no newline; it is dropped rather than read as a shorter value.
KeyFile Parse(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return {KeyFile::State::Damaged, {}};
    }
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string> lines;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.empty() || WithoutCarriageReturn(lines.front()) != kSignature) {
        return {KeyFile::State::Damaged, {}};
    }
    lines.erase(lines.begin());
    return {KeyFile::State::Key, std::move(lines)};
}

KeyFile Read(const std::string& path) {
    struct stat status {};
    if (g_stat(path.c_str(), &status) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? KeyFile::State::Missing : KeyFile::State::Unusable, {}};
    }
    // Checked before opening, so a pipe in the key's place cannot block the read.
    if (!S_ISREG(status.st_mode)) {
        return {KeyFile::State::Unusable, {}};
    }
    if (status.st_size > kMaxFileSize) {
        return {KeyFile::State::Damaged, {}};
    }
    gchar* raw = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &raw, &length, nullptr)) {
        return {KeyFile::State::Unusable, {}};
    }
    const GCharPtr contents(raw);
    return Parse(std::string_view(contents.get(), length));
}

std::string TextOf(const std::vector<std::string>& lines) {
    std::string text = std::string(kSignature) + "\n";
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Replaces the file at once: a temporary file in the same folder, flushed, renamed over.
bool Write(const std::string& path, const std::vector<std::string>& lines) {
    const std::string text = TextOf(lines);
    return g_file_set_contents_full(path.c_str(), text.data(), static_cast<gssize>(text.size()),
                                    G_FILE_SET_CONTENTS_CONSISTENT, 0600, nullptr);
}

std::string_view NameOf(std::string_view line) {
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

std::optional<std::uint8_t> HexByte(std::string_view digits) {
    if (digits.size() != 2 || !g_ascii_isxdigit(digits[0]) || !g_ascii_isxdigit(digits[1])) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(g_ascii_xdigit_value(digits[0]) * 16 +
                                     g_ascii_xdigit_value(digits[1]));
}

// "hex:" followed by comma-separated pairs, none for an empty value.
std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view list) {
    std::vector<std::uint8_t> bytes;
    while (!list.empty()) {
        const auto byte = HexByte(list.substr(0, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(*byte);
        list.remove_prefix(2);
        if (!list.empty() && (list.front() != ',' || list.size() == 1)) {
            return std::nullopt;
        }
        list.remove_prefix(list.empty() ? 0 : 1);
    }
    return bytes;
}

// "dword:" followed by the number as eight hex digits, most significant first.
std::optional<std::vector<std::uint8_t>> ParseDword(std::string_view digits) {
    if (digits.size() != 8) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(4);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = HexByte(digits.substr(6 - 2 * i, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes[i] = *byte;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ParseData(std::string_view data) {
    if (data.starts_with(kDword)) {
        return ParseDword(data.substr(kDword.size()));
    }
    if (data.starts_with(kHex)) {
        return ParseHex(data.substr(kHex.size()));
    }
    return std::nullopt;
}

// The first line carrying the name holds the value.
std::optional<std::vector<std::uint8_t>> ValueIn(const std::vector<std::string>& lines,
                                                 std::string_view value_name) {
    for (const auto& line : lines) {
        const std::string_view text = WithoutCarriageReturn(line);
        if (NameOf(text) == value_name && !value_name.empty()) {
            return ParseData(text.substr(value_name.size() + 1));
        }
    }
    return std::nullopt;
}

std::string DwordLine(std::string_view name, std::uint32_t value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    return std::string(name) + "=" + std::string(kDword) + digits;
}

// The first line carrying the name takes the new text; later ones go.
void Replace(std::vector<std::string>& lines, std::string_view name, std::string line) {
    auto first = lines.end();
    for (auto it = lines.begin(); it != lines.end();) {
        if (NameOf(*it) != name) {
            ++it;
        } else if (first == lines.end()) {
            *it = line;
            first = it++;
        } else {
            it = lines.erase(it);
        }
    }
    if (first == lines.end()) {
        lines.push_back(std::move(line));
    }
}

std::vector<std::string> NewKeyLines() {
    std::vector<std::string> lines;
    std::string_view comments = kHeaderComments;
    for (auto end = comments.find('\n'); end != std::string_view::npos; end = comments.find('\n')) {
        lines.emplace_back(comments.substr(0, end));
        comments.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

SettingsKey::SettingsKey(std::string key_name) : key_name_(std::move(key_name)) {}

bool SettingsKey::Exists() const {
    const auto paths = PathsOf(key_name_);
    return paths && Read(paths->file).state == KeyFile::State::Key;
}

bool SettingsKey::Create() {
    const auto paths = PathsOf(key_name_);
    if (!paths) {
        return false;
    }
    switch (Read(paths->file).state) {
        case KeyFile::State::Key:
            return true;
        case KeyFile::State::Unusable:
            return false;
        case KeyFile::State::Damaged:
            // Kept for whoever wants to look at it; the key starts afresh.
            if (g_rename(paths->file.c_str(), (paths->file + ".damaged").c_str()) != 0) {
                return false;
            }
            break;
        case KeyFile::State::Missing:
            break;
    }
    return g_mkdir_with_parents(paths->folder.c_str(), 0700) == 0 &&
           Write(paths->file, NewKeyLines());
}

std::optional<std::vector<std::uint8_t>> SettingsKey::Query(std::string_view value_name) const {
    const auto paths = PathsOf(key_name_);
    if (!paths) {
        return std::nullopt;
    }
    return ValueIn(Read(paths->file).lines, value_name);
}

bool SettingsKey::SetDword(std::string_view value_name, std::uint32_t value) {
    const auto paths = PathsOf(key_name_);
    if (!paths || !IsValidValueName(value_name)) {
        return false;
    }
    KeyFile key = Read(paths->file);
    if (key.state != KeyFile::State::Key) {
        return false;
    }
    Replace(key.lines, value_name, DwordLine(value_name, value));
    return Write(paths->file, key.lines);
}

void SettingsKey::Delete() {
    const auto paths = PathsOf(key_name_);
    if (!paths) {
        return;
    }
    g_unlink(paths->file.c_str());
    // Only an empty folder goes: anything else in it is not the key's.
    g_rmdir(paths->folder.c_str());
}

void SettingsKey::RemoveAbandonedWrites() {
    if (const auto paths = PathsOf(key_name_)) {
        FileSystem::RemoveAbandonedWrites(paths->file);
    }
}

std::optional<std::vector<std::uint8_t>> QueryKeyText(std::string_view text,
                                                      std::string_view value_name) {
    return ValueIn(Parse(text).lines, value_name);
}

std::optional<std::string> SetDwordInKeyText(std::string_view text, std::string_view value_name,
                                             std::uint32_t value) {
    KeyFile key = Parse(text);
    if (key.state != KeyFile::State::Key || !IsValidValueName(value_name)) {
        return std::nullopt;
    }
    Replace(key.lines, value_name, DwordLine(value_name, value));
    return TextOf(key.lines);
}

}  // namespace platform
