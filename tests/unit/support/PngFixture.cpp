#include "tests/unit/support/PngFixture.h"

#include <algorithm>
#include <string_view>

// Written by hand, with no picture library, so the fixture is the same on every system and
// shares nothing with the decoders under test: the image data is one zlib stream of stored
// (uncompressed) deflate blocks.
namespace test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

std::uint32_t Adler32(const Bytes& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(Bytes& png, std::string_view type, const Bytes& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, Crc32(png, start));
}

Bytes Stored(const Bytes& raw) {
    Bytes z{0x78, 0x01};
    constexpr std::size_t kMaxBlock = 65535;
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(kMaxBlock, raw.size() - at);
        z.push_back(at + size == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(size));
        z.push_back(static_cast<std::uint8_t>(size >> 8));
        z.push_back(static_cast<std::uint8_t>(~size));
        z.push_back(static_cast<std::uint8_t>(~size >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    PutBigEndian(z, Adler32(raw));
    return z;
}

// Each row starts with filter type 0 (none).
Bytes Scanlines(int width, int height, const std::vector<base::Color>& pixels, bool opaque) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const base::Color c = pixels.at(static_cast<std::size_t>(y * width + x));
            raw.insert(raw.end(), {c.R(), c.G(), c.B()});
            if (!opaque) {
                raw.push_back(c.A());
            }
        }
    }
    return raw;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<base::Color>& pixels,
                                    bool opaque) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits per channel, colour type 2 or 6, deflate, no filtering method, no interlace.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Stored(Scanlines(width, height, pixels, opaque)));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace test
