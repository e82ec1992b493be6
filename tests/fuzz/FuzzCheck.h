#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A broken property is a crash to libFuzzer: it keeps the input and stops.
inline void Require(bool holds, const char* property, const char* file, int line) {
    if (!holds) {
        std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
        std::abort();
    }
}

}  // namespace fuzz

#define FUZZ_REQUIRE(property) ::fuzz::Require((property), #property, __FILE__, __LINE__)
