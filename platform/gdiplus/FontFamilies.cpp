/*
 * Gives the GDI+ drawing layer the families to try for a requested one: the request itself first,
 * then the alternatives of the table entry with the same name.
 */
#include "platform/gdiplus/FontFamilies.h"

#include <array>
#include <initializer_list>

namespace platform::gdiplus {
namespace {

struct Fallback {
    std::u16string_view family;
    std::initializer_list<std::u16string_view> alternatives;
};

// SimSun and 宋体 name each other, so either name reaches the face installed under the other.
const std::array<Fallback, 5> kFallbacks{
    Fallback{u"Arial", {u"Liberation Sans", u"DejaVu Sans", u"Microsoft Sans Serif"}},
    Fallback{u"宋体", {u"SimSun", u"NSimSun", u"Noto Serif CJK SC", u"Noto Sans CJK SC"}},
    Fallback{u"SimSun", {u"宋体", u"NSimSun", u"Noto Serif CJK SC", u"Noto Sans CJK SC"}},
    Fallback{u"MS Shell Dlg", {u"Microsoft Sans Serif", u"Tahoma", u"DejaVu Sans"}},
    Fallback{u"MS Shell Dlg 2", {u"Tahoma", u"Microsoft Sans Serif", u"DejaVu Sans"}},
};

}  // namespace

// A family missing from the table gives just itself. Names match exactly, so "arial" gets no
// alternatives.
std::vector<std::u16string> FontFamilies(std::u16string_view family) {
    std::vector<std::u16string> families{std::u16string(family)};
    for (const Fallback& f : kFallbacks) {
        if (f.family == family) {
            families.insert(families.end(), f.alternatives.begin(), f.alternatives.end());
        }
    }
    return families;
}

}  // namespace platform::gdiplus
