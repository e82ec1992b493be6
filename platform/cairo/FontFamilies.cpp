#include "platform/cairo/FontFamilies.h"

#include <array>

#include "base/TextEncoding.h"

namespace platform::cairo {
namespace {

struct Fallback {
    std::u16string_view family;
    std::string_view alternatives;
    // Up to this many pixels an em the family's own face shows bitmaps, which are drawn in
    // whole pixels; 0 for none.
    double bitmaps_up_to;
    // Up to this many pixels an em these stand in for the family instead.
    double small_up_to;
    std::string_view small_alternatives;
};

// The Song faces carry bitmaps up to 16 pixels, with strokes of one even width. Drawn in whole
// pixels, Noto Serif CJK loses the thin strokes of its serifs below 14 pixels, where Noto Sans
// CJK keeps every stroke, as those bitmaps do.
constexpr std::array kFallbacks{
    Fallback{u"Arial", "Liberation Sans,Nimbus Sans,DejaVu Sans,sans-serif", 0, 0, ""},
    Fallback{u"宋体", "SimSun,Noto Serif CJK SC,AR PL UMing CN,serif", 16, 13,
             "SimSun,Noto Sans CJK SC,Noto Serif CJK SC,AR PL UMing CN,serif"},
    Fallback{u"SimSun", "Noto Serif CJK SC,AR PL UMing CN,serif", 16, 13,
             "Noto Sans CJK SC,Noto Serif CJK SC,AR PL UMing CN,serif"},
    Fallback{u"MS Shell Dlg", "DejaVu Sans,Noto Sans CJK SC,sans-serif", 0, 0, ""},
    Fallback{u"MS Shell Dlg 2", "DejaVu Sans,Noto Sans CJK SC,sans-serif", 0, 0, ""},
};

}  // namespace

FaceChoice ChooseFace(std::u16string_view family, double pixels) {
    const std::string list = base::ToUtf8(family);
    for (const Fallback& f : kFallbacks) {
        if (f.family == family) {
            const std::string_view alternatives =
                pixels <= f.small_up_to ? f.small_alternatives : f.alternatives;
            return {list + "," + std::string(alternatives), pixels <= f.bitmaps_up_to};
        }
    }
    return {list + ",sans-serif", false};
}

}  // namespace platform::cairo
