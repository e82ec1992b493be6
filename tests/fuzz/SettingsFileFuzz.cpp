// The settings key's file text, read and rewritten. Input: a value name, a NUL, then the
// file's text; without the NUL the name is "hotkey" and the whole input is the text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsKey.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

namespace {

constexpr std::string_view kSignature = "; micro-client settings key, format 1";
using Bytes = std::vector<std::uint8_t>;

std::vector<std::string_view> CompleteLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// What the format says a key is, read independently of the reader: an editor may have put a
// UTF-8 byte order mark before the signature.
bool IsKey(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const auto lines = CompleteLines(text);
    if (text.find('\0') != std::string_view::npos || lines.empty()) {
        return false;
    }
    std::string_view first = WithoutCarriageReturn(lines.front());
    if (first.starts_with(kByteOrderMark)) {
        first.remove_prefix(kByteOrderMark.size());
    }
    return first == kSignature;
}

bool IsStorableName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("=\r\n\0", 4)) == name.npos;
}

bool Carries(std::string_view line, std::string_view name) {
    return line.starts_with(name) && line.substr(name.size()).starts_with('=');
}

// The lines after the signature that do not carry the name, in order.
std::vector<std::string_view> OtherLines(std::string_view text, std::string_view name) {
    std::vector<std::string_view> others;
    const auto lines = CompleteLines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!Carries(lines[i], name)) {
            others.push_back(lines[i]);
        }
    }
    return others;
}

Bytes LittleEndian(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

void CheckRead(std::string_view text, std::string_view name) {
    const auto value = platform::QueryKeyText(text, name);
    if (!IsKey(text)) {
        FUZZ_REQUIRE(!value);
    }
    // A value's bytes are written as at least two characters each.
    FUZZ_REQUIRE(!value || value->size() <= text.size() / 2);
}

void CheckRewrite(std::string_view text, std::string_view name, std::uint32_t number) {
    const auto written = platform::SetDwordInKeyText(text, name, number);
    FUZZ_REQUIRE(written.has_value() == (IsKey(text) && IsStorableName(name)));
    if (!written) {
        return;
    }
    FUZZ_REQUIRE(IsKey(*written));
    FUZZ_REQUIRE(platform::QueryKeyText(*written, name) == LittleEndian(number));
    // Every other line is kept as it was, and so is any other value.
    FUZZ_REQUIRE(OtherLines(*written, name) == OtherLines(text, name));
    for (const std::string_view other : {"Installed", "hotkey", "x"}) {
        if (other != name) {
            FUZZ_REQUIRE(platform::QueryKeyText(*written, other) ==
                         platform::QueryKeyText(text, other));
        }
    }
    // Writing the same value again changes nothing.
    FUZZ_REQUIRE(platform::SetDwordInKeyText(*written, name, number) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitAtNul(fuzz::AsText(data, size));
    const std::string_view name = input.split ? input.first : "hotkey";
    const std::string_view text = input.split ? input.rest : input.first;
    const auto number = static_cast<std::uint32_t>(0x9E3779B9u * (text.size() + 1));
    CheckRead(text, name);
    CheckRewrite(text, name, number);
    return 0;
}
