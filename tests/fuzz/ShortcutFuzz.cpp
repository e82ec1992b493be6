// The desktop entry a shortcut writes, read back the way launchers read it. Input: the title,
// the icon name, the target and each argument, separated by NULs (a path or an argument
// never holds one).

#include <glib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Shortcut.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"
#include "tests/unit/platform/linux/DesktopEntryFile.h"

namespace {

struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};

std::vector<std::string> Fields(std::string_view input) {
    std::vector<std::string> fields;
    for (;;) {
        const auto halves = fuzz::SplitAtNul(input);
        fields.emplace_back(halves.first);
        if (!halves.split) {
            return fields;
        }
        input = halves.rest;
    }
}

bool HasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool IsUtf8(const std::string& text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

std::string Shown(const std::string& title) {
    const std::unique_ptr<gchar, GFree> valid(
        g_utf8_make_valid(title.data(), static_cast<gssize>(title.size())));
    return valid.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> fields = Fields(fuzz::AsText(data, size));
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    const std::string& title = fields[0];
    const std::string& icon = fields[1];
    const std::vector<std::string> argv(fields.begin() + 2, fields.end());
    const std::vector<std::string> arguments(argv.begin() + 1, argv.end());

    const std::string text = platform::Shortcut(title, argv[0], arguments, icon).Text();
    const auto entry = test::DesktopEntryFile::Parse(text);
    // A key file's strings are UTF-8: a path that is not cannot be read back as text.
    const bool readable = IsUtf8(icon) && std::all_of(argv.begin(), argv.end(), IsUtf8);
    if (!readable) {
        return 0;
    }
    FUZZ_REQUIRE(entry.has_value());
    FUZZ_REQUIRE(entry->type == "Application");
    // The title is shown: text, whatever bytes it came as.
    FUZZ_REQUIRE(IsUtf8(entry->name) && !HasControl(entry->name));
    if (!HasControl(title)) {
        FUZZ_REQUIRE(entry->name == Shown(title));
    }
    // Icon names are file names in an icon theme, never with control characters.
    if (!HasControl(icon)) {
        FUZZ_REQUIRE(entry->icon == icon);
    }
    FUZZ_REQUIRE(entry->argv == argv);
    return 0;
}
