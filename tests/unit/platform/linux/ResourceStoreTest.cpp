/*
 * Checks the PNG, icon and dialog data that ResourceStore::Find returns by type and number. A
 * table gives every PNG number with the width, height and colour type expected, and each PNG is
 * parsed only as far as its signature and IHDR chunk. Other tests check numbers with no PNG and
 * the 128-pixel program icon. The last test checks that two threads looking up every number at
 * once get the same spans.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/ResourceStore.h"

namespace {

using platform::ResourceStore;
using platform::ResourceType;

// PNG colour types: 2 is truecolour, 6 is truecolour with alpha.
constexpr int kRgb = 2;
constexpr int kRgba = 6;

struct Entry {
    std::uint16_t number;
    std::uint32_t width;
    std::uint32_t height;
    int colour_type;
};

// Every PNG the program carries, with the size and colour type its users rely on.
constexpr Entry kPngs[] = {
    {132, 71, 24, kRgba},    {133, 71, 24, kRgba}, {134, 71, 24, kRgba}, {135, 71, 24, kRgba},
    {136, 71, 24, kRgba},    {137, 71, 24, kRgba}, {138, 71, 22, kRgba}, {139, 71, 22, kRgba},
    {140, 71, 22, kRgba},    {141, 71, 24, kRgba}, {142, 71, 24, kRgba}, {143, 71, 24, kRgba},
    {144, 25, 25, kRgba},    {145, 25, 25, kRgba}, {146, 25, 25, kRgba}, {147, 39, 39, kRgba},
    {148, 39, 39, kRgba},    {149, 39, 39, kRgba}, {150, 40, 40, kRgba}, {152, 128, 128, kRgba},
    {153, 1306, 839, kRgba}, {156, 15, 15, kRgba}, {157, 15, 15, kRgba}, {158, 15, 15, kRgba},
    {159, 15, 15, kRgba},    {160, 15, 15, kRgba}, {161, 15, 15, kRgba}, {162, 15, 15, kRgba},
    {163, 15, 15, kRgba},    {164, 15, 15, kRgba}, {165, 22, 22, kRgb},  {166, 22, 22, kRgb},
    {167, 22, 22, kRgb},     {168, 22, 22, kRgb},  {169, 22, 22, kRgb},  {170, 22, 22, kRgb},
    {171, 22, 22, kRgb},     {172, 22, 22, kRgb},  {173, 22, 22, kRgb},  {177, 15, 15, kRgba},
    {178, 15, 15, kRgba},    {179, 22, 22, kRgba}, {180, 22, 22, kRgba}, {183, 953, 498, kRgba},
    {184, 15, 15, kRgba},    {185, 15, 15, kRgba},
};

void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.number << " (" << e.width << " x " << e.height << ", colour type " << e.colour_type
        << ")";
}

// Starts from values these tests never expect, such as -1 for colour type and interlace, so a
// field left unread fails its comparison.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = -1;
    int interlace = -1;
};

// PNG stores integers most significant byte first; this reads the four bytes starting at offset
// at.
std::uint32_t BigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Reads the PNG signature and the IHDR chunk that must follow it.
testing::AssertionResult ReadHeader(std::span<const std::uint8_t> png, Header& out) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes is the least that holds the 8-byte signature, IHDR's 4-byte length and 4-byte type,
    // its 13 data bytes and its 4-byte CRC.
    if (png.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) {
        return testing::AssertionFailure() << "not a PNG (" << png.size() << " bytes)";
    }
    if (BigEndian32(png, 8) != 13 || std::string(png.begin() + 12, png.begin() + 16) != "IHDR") {
        return testing::AssertionFailure() << "no IHDR chunk first";
    }
    // IHDR data begins at offset 16: width at 16, height at 20, then bit depth, colour type,
    // compression and filter bytes at 24 to 27, and interlace at 28.
    out = {BigEndian32(png, 16), BigEndian32(png, 20), png[24], png[25], png[28]};
    return testing::AssertionSuccess();
}

class PngResourceTest : public testing::TestWithParam<Entry> {};

TEST_P(PngResourceTest, IsPresentWithItsSizeAndColourType) {
    const Entry& e = GetParam();
    Header h;
    ASSERT_TRUE(ReadHeader(ResourceStore::Find(ResourceType::Png, e.number), h));
    EXPECT_EQ(h.width, e.width);
    EXPECT_EQ(h.height, e.height);
    EXPECT_EQ(h.bit_depth, 8);
    EXPECT_EQ(h.colour_type, e.colour_type);
    EXPECT_EQ(h.interlace, 0);
}

// Names each instance after its number, e.g. Png132, so a failure points straight at the resource.
INSTANTIATE_TEST_SUITE_P(Table, PngResourceTest, testing::ValuesIn(kPngs),
                         [](const testing::TestParamInfo<Entry>& param_info) {
                             return "Png" + std::to_string(param_info.param.number);
                         });

TEST(ResourceStoreTest, ProgramIconIs128SquareWithAlpha) {
    Header h;
    ASSERT_TRUE(ReadHeader(ResourceStore::Find(ResourceType::Icon, 128), h));
    EXPECT_EQ(h.width, 128u);
    EXPECT_EQ(h.height, 128u);
    EXPECT_EQ(h.bit_depth, 8);
    EXPECT_EQ(h.colour_type, kRgba);
}

TEST(ResourceStoreTest, NumbersWithoutAPngFindNothing) {
    // The gaps in kPngs, plus 0 and 65535; 128 is the icon's number but no PNG's, and 153 is a
    // PNG's number but no icon's.
    for (std::uint16_t number : {0, 128, 151, 154, 155, 174, 175, 176, 181, 182, 186, 65535}) {
        EXPECT_TRUE(ResourceStore::Find(ResourceType::Png, number).empty()) << number;
    }
    EXPECT_TRUE(ResourceStore::Find(ResourceType::Icon, 153).empty());
}

// The launcher's picture is read on a worker thread while the user-interface thread reads icons
// and dialog templates: the first lookups of a process race each other. Each thread goes
// through every number of every type, in opposite orders, so insertions meet lookups.
TEST(ResourceStoreTest, TwoThreadsFindingAtOnceGetTheSameBytes) {
    constexpr std::uint16_t kNumbers = 400;
    constexpr ResourceType kTypes[] = {ResourceType::Png, ResourceType::Icon, ResourceType::Dialog};
    using Found = std::vector<std::span<const std::uint8_t>>;
    std::atomic<bool> go = false;
    const auto walk = [&](bool backwards) {
        // Both threads spin here until go is set, so their first lookups start together.
        while (!go) {
        }
        Found found(std::size(kTypes) * kNumbers);
        for (std::size_t i = 0; i < found.size(); ++i) {
            const std::size_t at = backwards ? found.size() - 1 - i : i;
            // Index at maps to type at / 400 and number at % 400; e.g. at = 528 is Icon 128.
            found[at] = ResourceStore::Find(kTypes[at / kNumbers],
                                            static_cast<std::uint16_t>(at % kNumbers));
        }
        return found;
    };
    Found forwards;
    Found backwards;
    std::thread worker([&] { backwards = walk(true); });
    go = true;
    forwards = walk(false);
    worker.join();

    std::size_t present = 0;
    for (std::size_t at = 0; at < forwards.size(); ++at) {
        // Comparing data pointers, not bytes, requires both threads to get the very same stored
        // span for each lookup.
        EXPECT_EQ(forwards[at].data(), backwards[at].data()) << "resource " << at;
        EXPECT_EQ(forwards[at].size(), backwards[at].size()) << "resource " << at;
        present += forwards[at].empty() ? 0 : 1;
    }
    // All 46 PNG numbers and icon 128 lie below 400, so at least 47 lookups find something.
    EXPECT_GE(present, std::size(kPngs) + 1);  // the PNGs, the program icon, the dialogs
}

}  // namespace
