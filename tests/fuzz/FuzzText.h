#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The fuzzer's bytes as UTF-16 units, so that seeds stay readable text and every unit can
// still be reached: well-formed UTF-8 gives its characters, a three-byte sequence for
// U+D800..U+DFFF gives that lone surrogate, and any other byte gives the unit of its value.
std::u16string UnitsFromBytes(std::string_view bytes);

// Splits at the first NUL: what comes before it, and what comes after (empty without one).
struct Halves {
    std::string_view first;
    std::string_view rest;
    bool split = false;
};
Halves SplitAtNul(std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
