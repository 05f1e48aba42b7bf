#include "Veltor.Game/Primitives/MtRandom.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/MillisecondClock.h"

namespace Veltor {

MtRandom::MtRandom(int32_t seed) {
    state_[0] = static_cast<uint32_t>(seed);
    for (uint32_t i = 1; i < state_.size(); ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
}

MtRandom::MtRandom() : MtRandom(MillisecondClock::Steady()) {}

MtRandom::MtRandom(const MillisecondClock& clock) : MtRandom(static_cast<int32_t>(clock.NowMilliseconds())) {}

void MtRandom::Regenerate() noexcept {
    constexpr std::size_t n = 624;
    for (std::size_t i = 0; i < n; ++i) {
        uint32_t next = state_[(i + 1) % n];
        uint32_t y = (state_[i] & 0x80000000u) | (next & 0x7ffffffeu);
        state_[i] = state_[(i + 397) % n] ^ (y >> 1);
        if ((next & 1u) != 0) state_[i] ^= 0x9908b0dfu;
    }
}

int32_t MtRandom::Next() {
    if (index_ == 0) Regenerate();
    uint32_t y = state_[static_cast<std::size_t>(index_)];
    index_ = (index_ + 1) % 624;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    last_ = static_cast<int32_t>(y % 2147483647u);
    ++totalCount_;
    return last_;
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
