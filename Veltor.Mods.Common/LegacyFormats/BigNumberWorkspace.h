#pragma once

// The work area of one archive key derivation: a BigNumberPair and a further
// number of scratch words, all zeroed when made. A fresh workspace serves
// each derivation.

#include "Veltor.Mods.Common/LegacyFormats/BigNumberPair.h"

#include <array>
#include <cstdint>

namespace Veltor::Common {

struct BigNumberWorkspace {
    BigNumberPair Pair;
    std::array<uint32_t, BigNumberPair::WordCount> Scratch{};
};

} // namespace Veltor::Common
