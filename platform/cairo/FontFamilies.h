#pragma once

#include <string>
#include <string_view>

namespace platform::cairo {

// How text of a requested family is drawn at a size: the pango family list (the name itself
// first, then faces of the same kind that a Linux desktop has, so text never falls back to an
// unrelated face), and whether glyphs are drawn in whole pixels (no antialiasing, full
// hinting), as a face with bitmaps for that size shows them.
struct FaceChoice {
    std::string families;
    bool whole_pixels = false;
};

FaceChoice ChooseFace(std::u16string_view family, double pixels);

}  // namespace platform::cairo
