/*
 * Checks that EmbeddedLibrary::Load loads a shared library from an in-memory copy of its bytes and
 * that Symbol resolves its exports. It also checks that empty, non-ELF and truncated images give
 * null together with a non-empty explanation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/EmbeddedLibrary.h"

namespace {

// An unopenable path gives an empty vector, which the ASSERT in the test turns into a failure
// before any load is attempted.
std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Any shared library's bytes load as it would from its file; zlib is one every build has.
TEST(EmbeddedLibraryTest, LoadsAnImageAndFindsItsSymbols) {
    const auto image = ReadFile("/lib/x86_64-linux-gnu/libz.so.1");
    ASSERT_FALSE(image.empty());
    std::string problem;
    // The name is separate from the image bytes, so the copy can load under a name of its own.
    void* library = platform::EmbeddedLibrary::Load(image, "zlib-copy.so", problem);
    ASSERT_NE(library, nullptr) << problem;
    EXPECT_NE(platform::EmbeddedLibrary::Symbol(library, "zlibVersion"), nullptr);
    EXPECT_EQ(platform::EmbeddedLibrary::Symbol(library, "no_such_symbol"), nullptr);
}

TEST(EmbeddedLibraryTest, RefusesWhatIsNoLibraryAndSaysWhy) {
    const std::vector<std::vector<std::uint8_t>> images = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'E', 'L', 'F'},
        {0x7f, 'E', 'L', 'F', 2, 1, 1, 0},  // a header cut short
    };
    for (const auto& image : images) {
        std::string problem;
        EXPECT_EQ(platform::EmbeddedLibrary::Load(image, "broken.so", problem), nullptr)
            << image.size() << " bytes";
        EXPECT_FALSE(problem.empty()) << image.size() << " bytes";
    }
    // Symbol also returns null when given a null library handle, without anything being loaded.
    EXPECT_EQ(platform::EmbeddedLibrary::Symbol(nullptr, "zlibVersion"), nullptr);
}

}  // namespace
