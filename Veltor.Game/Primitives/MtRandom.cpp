#include "Veltor.Game/Primitives/MtRandom.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

namespace Veltor {

MtRandom::MtRandom(int32_t seed) {
    state_[0] = static_cast<uint32_t>(seed);
    for (uint32_t i = 1; i < state_.size(); ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
}

MtRandom::MtRandom() : MtRandom(MillisecondClock::Steady()) {}

MtRandom::MtRandom(const MillisecondClock& clock) : MtRandom(static_cast<int32_t>(clock.NowMilliseconds())) {}

void MtRandom::Regenerate() noexcept {
    // Word i takes the top bit of word i, the low bits of word i + 1 and
    // word i + 397, all indexes modulo 624, in place and in order: the three
    // loops are the ranges where those indexes do not wrap.
    static_assert(RemainderOfMax(0x7ffffffeu) == 0x7ffffffeu && RemainderOfMax(0x7fffffffu) == 0 &&
                  RemainderOfMax(0x80000000u) == 1 && RemainderOfMax(0xfffffffeu) == 0 &&
                  RemainderOfMax(0xffffffffu) == 1 && RemainderOfMax(0xc0000000u) == 0x40000001u);
    constexpr std::size_t n = 624, m = 397;
    auto twist = [](uint32_t word, uint32_t next, uint32_t far) noexcept {
        uint32_t y = (word & 0x80000000u) | (next & 0x7ffffffeu);
        return far ^ (y >> 1) ^ ((next & 1u) != 0 ? 0x9908b0dfu : 0u);
    };
    std::size_t i = 0;
    for (; i < n - m; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + m]);
    for (; i < n - 1; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + m - n]);
    state_[n - 1] = twist(state_[n - 1], state_[0], state_[m - 1]);
}

int32_t MtRandom::Next(int32_t high) {
    if (high < 0) throw ArgumentOutOfRangeError("high", "The upper bound must not be negative.");
    if (high <= 1) return 0;
    return Next() % high;
}

int32_t MtRandom::Next(int32_t low, int32_t high) {
    if (high < low) throw ArgumentOutOfRangeError("high", "The upper bound must not be below the lower bound.");
    int32_t range = high - low; // wraps (-fwrapv)
    if (range <= 1) return low;
    return low + Next() % range;
}

float MtRandom::NextFloat() { return static_cast<float>(Next()) * 0x1p-31f; }

} // namespace Veltor
