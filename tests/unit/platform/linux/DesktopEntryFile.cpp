/*
 * Loads a desktop entry with GLib's key file parser and reads Type, Name, Icon and Exec from the
 * desktop group. It turns Exec into argv by collapsing "%%" and splitting the result with GLib's
 * shell parser. Read and Parse differ only in where the key file comes from. Both hand it to
 * FromKeyFile, which returns nothing if any of the four keys is missing or Exec cannot become
 * argv.
 */
#include "tests/unit/platform/linux/DesktopEntryFile.h"

#include <glib.h>

#include <memory>

namespace test {
namespace {

// Deleters let unique_ptr free GLib allocations on every return path.
struct GFree {
    void operator()(void* p) const { g_free(p); }
};
struct KeyFileFree {
    void operator()(GKeyFile* k) const { g_key_file_free(k); }
};

// g_key_file_get_string returns a newly allocated, unescaped copy, or null when the key is absent.
// The copy is freed here, and a missing key becomes nullopt.
std::optional<std::string> Value(GKeyFile* file, const char* key) {
    std::unique_ptr<gchar, GFree> value(
        g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr));
    return value ? std::optional<std::string>(value.get()) : std::nullopt;
}

// A '%' not followed by another '%' is a field code and rejects the whole Exec. Example: "run
// 100%%" gives "run 100%", while "run %u" or a trailing "%" gives nullopt.
std::optional<std::string> WithoutFieldCodes(const std::string& exec) {
    std::string text;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] == '%') {
            if (i + 1 >= exec.size() || exec[i + 1] != '%') {
                return std::nullopt;
            }
            // Step past the first '%' so that only the second is appended.
            ++i;
        }
        text += exec[i];
    }
    return text;
}

std::optional<std::vector<std::string>> Argv(const std::string& exec) {
    const auto command = WithoutFieldCodes(exec);
    gchar** raw = nullptr;
    // A field code, or text the shell parser cannot split such as an unclosed quote, yields
    // nothing.
    if (!command || !g_shell_parse_argv(command->c_str(), nullptr, &raw, nullptr)) {
        return std::nullopt;
    }
    // Copy the null-terminated vector before g_strfreev releases it.
    std::vector<std::string> argv(raw, raw + g_strv_length(raw));
    g_strfreev(raw);
    return argv;
}

std::optional<DesktopEntryFile> FromKeyFile(GKeyFile* file) {
    const auto type = Value(file, "Type");
    const auto name = Value(file, "Name");
    const auto icon = Value(file, "Icon");
    const auto exec = Value(file, "Exec");
    // Argv is attempted only when Exec is present; otherwise argv stays empty and the check below
    // fails.
    const auto argv = exec ? Argv(*exec) : std::nullopt;
    if (!type || !name || !icon || !argv) {
        return std::nullopt;
    }
    return DesktopEntryFile{*type, *name, *icon, *argv};
}

}  // namespace

std::optional<DesktopEntryFile> DesktopEntryFile::Read(const std::filesystem::path& path) {
    std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        return std::nullopt;
    }
    return FromKeyFile(file.get());
}

std::optional<DesktopEntryFile> DesktopEntryFile::Parse(std::string_view text) {
    std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), text.data(), text.size(), G_KEY_FILE_NONE,
                                   nullptr)) {
        return std::nullopt;
    }
    return FromKeyFile(file.get());
}

}  // namespace test
