// artcompare <committed-resdir> <generated-resdir>: checks that regenerated artwork shows what the
// committed pictures show. The PNG bytes are not compared: a new zlib or libpng encodes the same
// pixels differently, and a new cairo, pixman, pango or font release moves antialiased edges by
// a fraction of a pixel. What is compared is the file set under png/ and icon/, each picture's PNG
// header and its decoded pixels within the tolerances below.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pixels are compared premultiplied, as cairo decodes them. Un-premultiplied colour is unstable
// where alpha is low: at alpha 1 one level of coverage flips a channel between 0 and 255, and
// such a pixel is invisible either way. Premultiplied values weigh a colour by its coverage,
// which is what compositing the picture puts on the screen.
//
// A channel may differ by 3 levels of 255 anywhere: a pixman rounding step or a gradient dither
// costs one level, the stacked layers of the large pictures can add up to two or three, and
// three levels is below what the eye tells apart on a gradient.
constexpr int kChannelTolerance = 3;
// On top of that, a channel may differ by this share of its range (max - min) over the 3x3
// neighbourhood in the committed picture: about what a pixel changes when the edge or gradient
// under it moves by a fifth of a pixel, the kind of change new glyph positioning, curve
// flattening or rasterisation brings. Without it the text labels, which are mostly edges, fail
// on a glyph shift of 1/50 pixel. With it they pass a shift of 1/10 pixel and 0.5% larger
// glyphs, and still fail a quarter-pixel shift, 1% larger glyphs, the same label in another
// tone and cairo's fast antialiasing.
constexpr double kEdgeShare = 0.2;
// Pixels beyond that tolerance are allowed up to this many per thousand: stray edge pixels
// whose coverage is computed differently. A changed label or icon, where a tenth or more of
// the pixels move, is far above it.
constexpr long kOutlierPerMille = 5;
// Edge differences are lines one or two pixels wide. A square this size made only of pixels
// beyond tolerance is the inside of a region that changed, so it fails however small a share of
// the picture it is: the budget alone would let a repainted 10x10 block through in the 1306x839
// launcher background.
constexpr int kPatchSide = 3;

// Subdirectories the generator writes, relative to both roots.
constexpr std::array<const char*, 2> kPictureDirs = {"png", "icon"};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
};

uint32_t big_endian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The IHDR chunk must come first, right after the signature, so a fixed prefix holds it.
std::optional<Header> read_header(const fs::path& file, std::string& error) {
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 8 + 8 + 13> bytes{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        error = "too short to be a PNG";
        return std::nullopt;
    }
    if (!std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        error = "no PNG signature";
        return std::nullopt;
    }
    if (big_endian(&bytes[8]) != 13 || std::string(&bytes[12], &bytes[16]) != "IHDR") {
        error = "first chunk is not IHDR";
        return std::nullopt;
    }
    return Header{big_endian(&bytes[16]), big_endian(&bytes[20]), bytes[24], bytes[25]};
}

std::string colour_type_name(int type) {
    switch (type) {
        case 0:
            return "grey";
        case 2:
            return "RGB";
        case 3:
            return "palette";
        case 4:
            return "grey+alpha";
        case 6:
            return "RGBA";
        default:
            return "invalid";
    }
}

// Decoded pixels as premultiplied ARGB32, whatever format cairo chose for the file; pictures
// without alpha come back opaque.
Surface decode(const fs::path& file, std::string& error) {
    Surface png(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cairo cannot decode it: ") +
                cairo_status_to_string(cairo_surface_status(png.get()));
        return nullptr;
    }
    Surface argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                            cairo_image_surface_get_width(png.get()),
                                            cairo_image_surface_get_height(png.get())));
    if (cairo_surface_status(argb.get()) != CAIRO_STATUS_SUCCESS) {
        error = "out of memory";
        return nullptr;
    }
    {
        Context cr(cairo_create(argb.get()));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr.get(), png.get(), 0, 0);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(argb.get());
    return argb;
}

uint32_t pixel_at(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

std::string percent(double share) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(share < 0.01 ? 2 : 1) << share * 100 << '%';
    return out.str();
}

std::string argb_hex(uint32_t v) {
    std::ostringstream out;
    out << '#' << std::hex << std::setw(8) << std::setfill('0') << v;
    return out.str();
}

struct Sample {
    int x = 0;
    int y = 0;
    int difference = 0;  // largest channel difference
    int allowed = 0;     // tolerance of that channel at this pixel
    uint32_t committed = 0;
    uint32_t generated = 0;
};

struct PixelVerdict {
    long pixels = 0;
    long outliers = 0;  // pixels with a channel beyond its tolerance
    long budget = 0;
    Sample largest;  // the largest difference, allowed or not
    Sample worst;    // the farthest beyond its tolerance, when there are outliers
    std::optional<std::pair<int, int>> patch;  // top-left corner of the first solid patch
};

// Per channel, max - min over the pixel's 3x3 neighbourhood, packed like the pixels.
std::vector<uint32_t> local_range(cairo_surface_t* s) {
    const int width = cairo_image_surface_get_width(s);
    const int height = cairo_image_surface_get_height(s);
    std::vector<uint32_t> range(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t packed = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t lo = 255;
                uint32_t hi = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        const uint32_t c = (pixel_at(s, nx, ny) >> shift) & 0xff;
                        lo = std::min(lo, c);
                        hi = std::max(hi, c);
                    }
                }
                packed |= (hi - lo) << shift;
            }
            range[static_cast<size_t>(y) * width + x] = packed;
        }
    }
    return range;
}

std::optional<std::pair<int, int>> find_patch(const std::vector<bool>& outlier, int width,
                                              int height) {
    // tall[x] counts consecutive rows, up to this one, in which pixels x - kPatchSide + 1
    // through x are all outliers.
    std::vector<int> tall(static_cast<size_t>(width), 0);
    for (int y = 0; y < height; ++y) {
        int run = 0;
        for (int x = 0; x < width; ++x) {
            run = outlier[static_cast<size_t>(y) * width + x] ? run + 1 : 0;
            tall[x] = run >= kPatchSide ? tall[x] + 1 : 0;
            if (tall[x] >= kPatchSide) {
                return std::pair{x - kPatchSide + 1, y - kPatchSide + 1};
            }
        }
    }
    return std::nullopt;
}

PixelVerdict compare_pixels(cairo_surface_t* committed, cairo_surface_t* generated) {
    const int width = cairo_image_surface_get_width(committed);
    const int height = cairo_image_surface_get_height(committed);
    PixelVerdict v;
    v.pixels = static_cast<long>(width) * height;
    v.budget = v.pixels * kOutlierPerMille / 1000;
    const std::vector<uint32_t> range = local_range(committed);
    std::vector<bool> outlier(static_cast<size_t>(v.pixels), false);
    int worst_excess = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const uint32_t kept = pixel_at(committed, x, y);
            const uint32_t fresh = pixel_at(generated, x, y);
            // The channel that differs most, and the one that most exceeds its tolerance.
            Sample largest{x, y, 0, 0, kept, fresh};
            Sample beyond{x, y, 0, 0, kept, fresh};
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(static_cast<int>((kept >> shift) & 0xff) -
                                       static_cast<int>((fresh >> shift) & 0xff));
                const int allowed =
                    kChannelTolerance +
                    static_cast<int>(kEdgeShare * static_cast<int>((range[i] >> shift) & 0xff));
                if (d > largest.difference) {
                    largest.difference = d;
                    largest.allowed = allowed;
                }
                if (d - allowed > beyond.difference - beyond.allowed) {
                    beyond.difference = d;
                    beyond.allowed = allowed;
                }
            }
            if (largest.difference > v.largest.difference) {
                v.largest = largest;
            }
            const int excess = beyond.difference - beyond.allowed;
            if (excess > 0) {
                ++v.outliers;
                outlier[i] = true;
                if (excess > worst_excess) {
                    worst_excess = excess;
                    v.worst = beyond;
                }
            }
        }
    }
    if (v.outliers >= kPatchSide * kPatchSide) {
        v.patch = find_patch(outlier, width, height);
    }
    return v;
}

std::string describe(const Sample& s) {
    std::ostringstream out;
    out << '(' << s.x << ", " << s.y << "): " << s.difference << " where " << s.allowed
        << " is allowed; committed " << argb_hex(s.committed) << ", regenerated "
        << argb_hex(s.generated);
    return out.str();
}

std::string size_text(uint32_t w, uint32_t h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Every way the regenerated picture falls short, one line each; empty when it matches.
// `detail` receives the size and place of the pixel differences, if there are any.
std::vector<std::string> compare_picture(const fs::path& committed, const fs::path& generated,
                                         std::string& detail) {
    std::vector<std::string> problems;
    std::string error;
    const std::optional<Header> kept = read_header(committed, error);
    if (!kept) {
        return {"committed picture unreadable: " + error};
    }
    const std::optional<Header> fresh = read_header(generated, error);
    if (!fresh) {
        return {"regenerated picture unreadable: " + error};
    }
    const bool same_size = fresh->width == kept->width && fresh->height == kept->height;
    if (!same_size) {
        problems.push_back("size " + size_text(fresh->width, fresh->height) + ", committed " +
                           size_text(kept->width, kept->height));
    }
    if (fresh->colour_type != kept->colour_type) {
        problems.push_back("colour type " + std::to_string(fresh->colour_type) + " (" +
                           colour_type_name(fresh->colour_type) + "), committed " +
                           std::to_string(kept->colour_type) + " (" +
                           colour_type_name(kept->colour_type) + ")");
    }
    if (fresh->bit_depth != kept->bit_depth) {
        problems.push_back("bit depth " + std::to_string(fresh->bit_depth) + ", committed " +
                           std::to_string(kept->bit_depth));
    }
    if (!same_size) {
        return problems;
    }

    const Surface kept_pixels = decode(committed, error);
    if (!kept_pixels) {
        problems.push_back("committed picture: " + error);
        return problems;
    }
    const Surface fresh_pixels = decode(generated, error);
    if (!fresh_pixels) {
        problems.push_back("regenerated picture: " + error);
        return problems;
    }
    const PixelVerdict v = compare_pixels(kept_pixels.get(), fresh_pixels.get());
    const std::string counted =
        std::to_string(v.outliers) + " of " + std::to_string(v.pixels) + " pixels (" +
        percent(static_cast<double>(v.outliers) / static_cast<double>(v.pixels)) +
        ") beyond tolerance, budget " + std::to_string(v.budget) + " (" +
        percent(kOutlierPerMille / 1000.0) + ")";
    if (v.outliers > v.budget) {
        problems.push_back("pixel budget exceeded: " + counted);
    }
    if (v.patch) {
        problems.push_back("solid patch: " + std::to_string(kPatchSide) + "x" +
                           std::to_string(kPatchSide) + " pixels all beyond tolerance at (" +
                           std::to_string(v.patch->first) + ", " + std::to_string(v.patch->second) +
                           "); " + counted);
    }
    if (v.outliers > 0) {
        detail = "max channel difference " + std::to_string(v.largest.difference) +
                 "; worst pixel at " + describe(v.worst);
    } else if (v.largest.difference > 0) {
        detail = "max channel difference at " + describe(v.largest);
    }
    if (problems.empty() && !detail.empty()) {
        detail = "within tolerance, " + counted + "; " + detail;
    }
    return problems;
}

// Picture paths relative to `root`, with forward slashes, e.g. "png/132.png".
std::set<std::string> pictures(const fs::path& root) {
    std::set<std::string> names;
    for (const char* dir : kPictureDirs) {
        if (!fs::is_directory(root / dir)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / dir)) {
            if (entry.is_regular_file() && entry.path().extension() == ".png") {
                names.insert(entry.path().lexically_relative(root).generic_string());
            }
        }
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: artcompare <committed-resdir> <generated-resdir>\n"
                     "compares the PNGs under png/ and icon/ of both directories\n";
        return 2;
    }
    try {
        const fs::path committed = argv[1];
        const fs::path generated = argv[2];
        const std::set<std::string> kept = pictures(committed);
        const std::set<std::string> fresh = pictures(generated);
        // An empty committed set would make every comparison below vacuous.
        if (kept.empty()) {
            std::cout << "FAIL no pictures under " << committed.string() << "/{png,icon}\n";
            return 1;
        }
        std::set<std::string> all = kept;
        all.insert(fresh.begin(), fresh.end());

        long failed = 0;
        for (const std::string& name : all) {
            std::vector<std::string> problems;
            std::string detail;
            if (!fresh.contains(name)) {
                problems.push_back("missing from the regenerated set");
            } else if (!kept.contains(name)) {
                problems.push_back("not in the committed set");
            } else {
                problems = compare_picture(committed / name, generated / name, detail);
            }
            for (const std::string& p : problems) {
                std::cout << "FAIL " << name << ": " << p << '\n';
            }
            if (!detail.empty()) {
                std::cout << (problems.empty() ? "ok   " : "     ") << name << ": " << detail
                          << '\n';
            }
            failed += problems.empty() ? 0 : 1;
        }
        if (failed > 0) {
            std::cout << "artcompare: " << failed << " of " << all.size()
                      << " pictures differ from the committed ones\n";
            return 1;
        }
        std::cout << "artcompare: all " << all.size() << " pictures match within tolerance\n";
    } catch (const std::exception& e) {
        std::cerr << "artcompare: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
