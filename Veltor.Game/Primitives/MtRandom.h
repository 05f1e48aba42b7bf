#pragma once

// The engine's pseudo-random generator: MT19937 with a 624-word state. Every
// draw is the tempered word modulo 2147483647, and the range helpers take a
// plain remainder (no rejection, no scaling); a range of one value returns
// without drawing. Participants of a match rely on all three to draw the
// same numbers, so none of it may change.
//
// Not thread-safe: a generator is used from one thread at a time.

#include <array>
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

    // 0..2147483646.
    int32_t Next();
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
    void Regenerate() noexcept;

    std::array<uint32_t, 624> state_;
    int32_t index_ = 0;
    int32_t last_ = 0;
    int32_t totalCount_ = 0;
};

} // namespace Veltor
