#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::gdiplus {

// The families to try for a requested one, in order: the name itself, then faces of the same
// kind, so text never falls back to an unrelated face where the named one is missing (a
// system without Chinese fonts, or Wine with the host's fonts only).
std::vector<std::u16string> FontFamilies(std::u16string_view family);

}  // namespace platform::gdiplus
