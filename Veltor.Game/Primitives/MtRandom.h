#pragma once

// The engine's pseudo-random generator: MT19937 with a 624-word state. Every
// draw is the tempered word modulo 2147483647, and the range helpers take a
// plain remainder (no rejection, no scaling); a range of one value returns
// without drawing. Participants of a match rely on all three to draw the
// same numbers, so none of it may change.
//
// Not thread-safe: a generator is used from one thread at a time.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Veltor {

class MillisecondClock;

class MtRandom {
public:
    explicit MtRandom(int32_t seed);
    // Seeded from the millisecond clock, read as int32.
    MtRandom();
    explicit MtRandom(const MillisecondClock& clock);

    MtRandom(const MtRandom&) = delete;
    MtRandom& operator=(const MtRandom&) = delete;

    // 0..2147483646. Inline: simulation code draws in its inner loops; only
    // the refill of the state every 624 draws is a call.
    int32_t Next() {
        if (index_ == 0) [[unlikely]]
            Regenerate();
        uint32_t y = state_[static_cast<std::size_t>(index_)];
        index_ = index_ == 623 ? 0 : index_ + 1;
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        last_ = static_cast<int32_t>(RemainderOfMax(y));
        ++totalCount_;
        return last_;
    }
    // 0..high-1; 0 without drawing when high is 0 or 1.
    // ArgumentOutOfRangeError for high < 0.
    int32_t Next(int32_t high);
    // low..high-1; low without drawing when high - low (wrapping) <= 1.
    // ArgumentOutOfRangeError for high < low.
    int32_t Next(int32_t low, int32_t high);
    // The draw as a float times 2^-31: 0..1, both ends possible.
    float NextFloat();

    // The last value returned by Next() (0 before the first draw).
    int32_t Last() const noexcept { return last_; }
    // The number of values drawn so far, wrapping.
    int32_t TotalCount() const noexcept { return totalCount_; }

private:
    // y % 2147483647 without a division: 2^31 leaves 1, so y leaves its
    // high bit plus its low 31 bits, at most 2^31, less once more at most.
    static constexpr uint32_t RemainderOfMax(uint32_t y) noexcept {
        uint32_t r = (y & 0x7fffffffu) + (y >> 31);
        return r >= 0x7fffffffu ? r - 0x7fffffffu : r;
    }
    [[gnu::noinline]] void Regenerate() noexcept;

    std::array<uint32_t, 624> state_;
    int32_t index_ = 0;
    int32_t last_ = 0;
    int32_t totalCount_ = 0;
};

} // namespace Veltor
