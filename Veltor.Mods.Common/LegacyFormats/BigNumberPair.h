#pragma once

// The work object of the archive key derivation: two numbers of 64 words
// each, zeroed when made.

#include <array>
#include <cstdint>

namespace Veltor::Common {

struct BigNumberPair {
    static constexpr int32_t WordCount = 64;

    std::array<uint32_t, WordCount> First{};
    std::array<uint32_t, WordCount> Second{};
};

} // namespace Veltor::Common
