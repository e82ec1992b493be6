// PNG bytes decoded into a picture. Input: the bytes.
//
// The decoder lives in system libraries the fuzzer cannot see into. It rejects a chunk whose
// checksum is wrong, so the mutator below puts every chunk's CRC right after mutating; and it
// gives no coverage, so the header's fields and the kinds of chunk an input holds are counted
// as coverage instead, which keeps inputs of different structure apart.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/Image.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// libFuzzer reads the bytes of this section as coverage counters, cleared before each input.
constexpr std::size_t kStructureSlots = 192;
__attribute__((used, section("__libfuzzer_extra_counters")))
std::uint8_t structure_counters[kStructureSlots];

void Count(std::size_t slot) {
    ++structure_counters[slot % kStructureSlots];
}

// 0 for 0, else 1 + the position of the highest bit: 1 to 32.
std::size_t SizeClass(std::uint32_t value) {
    std::size_t bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

void CountStructure(std::span<const std::uint8_t> png) {
    if (png.size() < 8 + 25) {
        return;
    }
    // IHDR: width, height, bit depth, colour type, compression, filter, interlace.
    Count(SizeClass(BigEndianAt(png, 16)));                    // 0..32
    Count(33 + SizeClass(BigEndianAt(png, 20)));               // 33..65
    Count(66 + std::min<std::size_t>(SizeClass(png[24]), 5));  // depth 1, 2, 4, 8, 16: 66..71
    Count(72 + std::min<std::size_t>(png[25], 7));             // colour type: 72..79
    Count(80 + std::min<std::size_t>(png[28], 2));             // interlace: 80..82
    // Which depths go with which colour type is where decoders differ most.
    Count(128 + 8 * std::min<std::size_t>(png[25], 7) +
          std::min<std::size_t>(SizeClass(png[24]), 7));  // 128..191
    std::size_t at = 8;
    std::size_t chunks = 0;
    while (at + 12 <= png.size() && chunks < 16) {
        const std::uint32_t length = BigEndianAt(png, at);
        // The case of each letter (ancillary, private, reserved, safe to copy), and the type.
        const std::uint32_t type = BigEndianAt(png, at + 4);
        std::size_t case_bits = 0;
        for (std::size_t letter = 0; letter < 4; ++letter) {
            case_bits |= (type >> (8 * letter + 5) & 1) << letter;
        }
        Count(83 + case_bits);                             // 83..98
        Count(99 + (type ^ type >> 8 ^ type >> 16) % 16);  // 99..114
        Count(115 + std::min<std::size_t>(chunks, 12));    // 115..127
        if (length > png.size() - at - 12) {
            return;
        }
        at += 12 + length;
        ++chunks;
    }
}

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Each chunk: length, type, data, CRC of type and data. Stops at the first chunk that does
// not fit.
void RepairChecksums(std::span<std::uint8_t> png) {
    std::size_t at = sizeof kSignature;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndianAt(png, at);
        if (length > png.size() - at - 12) {
            return;
        }
        const std::uint8_t* typed = png.data() + at + 4;
        const auto crc = crc32(crc32(0, nullptr, 0), typed, static_cast<uInt>(length + 4));
        PutBigEndian(png.data() + at + 8 + length, static_cast<std::uint32_t>(crc));
        at += 12 + length;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int /*seed*/) {
    const std::size_t mutated = LLVMFuzzerMutate(data, size, max_size);
    RepairChecksums(std::span(data, mutated));
    return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> png(data, size);
    CountStructure(png);
    const auto image = base::Image::FromPng(png);
    FUZZ_REQUIRE(image != nullptr);
    const std::uint32_t width = image->GetWidth();
    const std::uint32_t height = image->GetHeight();
    // Empty is all or nothing.
    FUZZ_REQUIRE((width == 0) == (height == 0));
    if (width == 0) {
        return 0;
    }
    // A picture comes only from a PNG, and has the size its header (IHDR, right after the
    // signature) gives.
    FUZZ_REQUIRE(size >= 24 && std::equal(std::begin(kSignature), std::end(kSignature), data));
    FUZZ_REQUIRE(width == BigEndianAt(png, 16));
    FUZZ_REQUIRE(height == BigEndianAt(png, 20));
    return 0;
}
