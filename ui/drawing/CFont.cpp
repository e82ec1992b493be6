/*
 * CFont owns a heap GdiFont that pairs a LOGFONTW with the drawing-layer font ToDrawingFont
 * derives from it; the GdiFont's address is the HFONT. ToDrawingFont converts pixel heights at 96
 * dpi into points. It treats a positive height as a cell height and first shrinks it by the face's
 * share of character within the cell.
 */
#include "ui/drawing/CFont.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace {

// Fonts fill about 87% of their cell with the character height, as common faces do.
constexpr float kCharacterPerCell = 0.87f;
// 16 pixels × 72 / 96 gives 12 points.
constexpr float kPointsPerPixel = 72.0f / 96.0f;

// The Song faces' cell is their em: no leading above or below, so a 12-pixel cell draws
// 12-pixel characters.
constexpr std::u16string_view kFullCellFaces[] = {u"宋体", u"SimSun", u"新宋体", u"NSimSun"};

// Needs an exact match of the face name.
float CharacterPerCell(std::u16string_view face) {
    return std::ranges::find(kFullCellFaces, face) != std::end(kFullCellFaces) ? 1.0f
                                                                               : kCharacterPerCell;
}

LOGFONTW DefaultLogFont() {
    LOGFONTW lf;
    lf.lfHeight = -11;  // 8 points
    lf.lfWeight = FW_NORMAL;
    const std::u16string_view face = u"MS Shell Dlg";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    return lf;
}

}  // namespace

base::Font ToDrawingFont(const LOGFONTW& lf) {
    base::Font font;
    font.family = std::u16string(lf.lfFaceName, std::u16string_view(lf.lfFaceName).size());
    if (font.family.empty()) {
        font.family = u"MS Shell Dlg";
    }
    float pixels = static_cast<float>(std::abs(lf.lfHeight));
    // For example, lfHeight 16 in a common face gives 16 × 0.87 = 13.92 pixels, about 10.44
    // points. lfHeight -16, or 16 in SimSun, gives 12 points.
    if (lf.lfHeight > 0) {
        pixels *= CharacterPerCell(font.family);
    }
    // A height of zero means 9 points.
    font.size_points = lf.lfHeight == 0 ? 9.0f : pixels * kPointsPerPixel;
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    font.style = bold ? (italic ? base::FontStyle::BoldItalic : base::FontStyle::Bold)
                      : (italic ? base::FontStyle::Italic : base::FontStyle::Regular);
    return font;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logfont) {
    if (logfont == nullptr) {
        return FALSE;
    }
    LOGFONTW lf = *logfont;
    // Forces a terminator so reading the face name stops inside the array.
    lf.lfFaceName[31] = 0;
    font_ = std::make_unique<GdiFont>(GdiFont{lf, ToDrawingFont(lf)});
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strike_out, BYTE charset,
                       BYTE out_precision, BYTE clip_precision, BYTE quality, BYTE pitch_and_family,
                       std::u16string_view face) {
    LOGFONTW lf{height,         width,     escapement,       orientation, weight,
                italic,         underline, strike_out,       charset,     out_precision,
                clip_precision, quality,   pitch_and_family, {}};
    // Face names longer than 31 characters are cut; the zero-initialised remainder terminates the
    // name.
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), lf.lfFaceName);
    return CreateFontIndirect(&lf);
}

BOOL CFont::DeleteObject() {
    const bool had = font_ != nullptr;
    font_.reset();
    return had ? TRUE : FALSE;
}

HFONT GetDefaultGuiFont() {
    static const LOGFONTW lf = DefaultLogFont();
    static const GdiFont font{lf, ToDrawingFont(lf)};
    return &font;
}
