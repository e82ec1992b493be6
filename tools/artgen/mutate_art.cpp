// artmutate <kind> <in.png> <out.png> [n]: writes an altered copy of a picture, so the artwork
// comparer's own test can show which changes it catches and which rendering noise it lets by.
//   recolour  a 10x10 block at the centre turns opaque, every channel far from what it was
//   grow      one transparent (or black) column more on the right
//   rgb       saved without alpha, colour type 2 instead of 6; opaque pixels stay as they were
//   jitter    every channel moved by up to 2 levels, as a different rounding would
//   speckle   every n-th pixel, row by row, turned far from what it was: scattered edge noise
//   shift     everything moved right by n pixels (a fraction), resampled bilinearly
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface checked(cairo_surface_t* raw, const std::string& what) {
    Surface s(raw);
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(what + ": " + cairo_status_to_string(cairo_surface_status(raw)));
    }
    return s;
}

// A copy of `source` in `format`, `extra_width` columns wider, moved right by `dx`.
Surface copy(cairo_surface_t* source, cairo_format_t format, int extra_width, double dx = 0) {
    Surface out = checked(
        cairo_image_surface_create(format, cairo_image_surface_get_width(source) + extra_width,
                                   cairo_image_surface_get_height(source)),
        "cannot allocate");
    Context cr(cairo_create(out.get()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), source, dx, 0);
    if (dx != 0) {
        // Repeat the edge pixels rather than let transparency in at the left.
        cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
    }
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(out.get());
    return out;
}

uint32_t& pixel(cairo_surface_t* s, int x, int y) {
    unsigned char* row = cairo_image_surface_get_data(s) +
                         static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(row)[x];
}

// Opaque, and every premultiplied channel at least 128 levels from the original.
uint32_t far_from(uint32_t v) {
    uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= (((v >> shift) & 0xff) < 128 ? 0xffu : 0u) << shift;
    }
    return out;
}

// Moves alpha and colour by at most 2 levels each while keeping colour <= alpha, so the result
// is still a valid premultiplied pixel and survives the PNG round trip unchanged.
uint32_t jittered(uint32_t v, int x, int y, bool has_alpha) {
    auto delta = [x, y](int channel) { return (x * 7 + y * 13 + channel * 5) % 5 - 2; };
    const int alpha = has_alpha ? std::clamp(static_cast<int>(v >> 24) + delta(3), 0, 255) : 255;
    uint32_t out = static_cast<uint32_t>(alpha) << 24;
    for (int c = 0; c < 3; ++c) {
        const int value = static_cast<int>((v >> (8 * c)) & 0xff);
        out |= static_cast<uint32_t>(std::clamp(value + delta(c), 0, alpha)) << (8 * c);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "usage: artmutate recolour|grow|rgb|jitter|speckle|shift <in.png> "
                     "<out.png> [n]\n";
        return 2;
    }
    try {
        const std::string kind = argv[1];
        Surface in = checked(cairo_image_surface_create_from_png(argv[2]), argv[2]);
        const cairo_format_t format = cairo_image_surface_get_format(in.get());
        const bool has_alpha = format == CAIRO_FORMAT_ARGB32;
        Surface out;
        if (kind == "grow") {
            out = copy(in.get(), format, 1);
        } else if (kind == "rgb") {
            out = copy(in.get(), CAIRO_FORMAT_RGB24, 0);
        } else if (kind == "shift") {
            out = copy(in.get(), format, 0, argc == 5 ? std::stod(argv[4]) : 0);
        } else {
            out = copy(in.get(), format, 0);
            const int w = cairo_image_surface_get_width(out.get());
            const int h = cairo_image_surface_get_height(out.get());
            if (kind == "recolour") {
                if (w < 10 || h < 10) {
                    throw std::runtime_error("picture smaller than the 10x10 block");
                }
                for (int y = (h - 10) / 2; y < (h - 10) / 2 + 10; ++y) {
                    for (int x = (w - 10) / 2; x < (w - 10) / 2 + 10; ++x) {
                        pixel(out.get(), x, y) = far_from(pixel(out.get(), x, y));
                    }
                }
            } else if (kind == "jitter") {
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        pixel(out.get(), x, y) = jittered(pixel(out.get(), x, y), x, y, has_alpha);
                    }
                }
            } else if (kind == "speckle") {
                const long every = argc == 5 ? std::stol(argv[4]) : 0;
                if (every < 1) {
                    throw std::runtime_error("speckle needs a positive spacing");
                }
                for (long i = 0; i < static_cast<long>(w) * h; i += every) {
                    uint32_t& p =
                        pixel(out.get(), static_cast<int>(i % w), static_cast<int>(i / w));
                    p = far_from(p);
                }
            } else {
                throw std::runtime_error("unknown kind " + kind);
            }
            cairo_surface_mark_dirty(out.get());
        }
        const cairo_status_t status = cairo_surface_write_to_png(out.get(), argv[3]);
        if (status != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(std::string("cannot write ") + argv[3] + ": " +
                                     cairo_status_to_string(status));
        }
    } catch (const std::exception& e) {
        std::cerr << "artmutate: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
