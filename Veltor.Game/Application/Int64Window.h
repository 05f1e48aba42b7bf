#pragma once

// A half-open window [Start, End) of int64 positions, never empty and never
// starting below 0, with a three-way classification of positions.

#include <cstdint>

namespace Veltor {

class Int64Window {
public:
    // Start = start when positive, else 0; End = Start + count when count is
    // above 1, else Start + 1. OverflowError when End would not fit int64.
    Int64Window(int64_t start, int64_t count);

    int64_t Start() const noexcept { return start_; }
    int64_t End() const noexcept { return end_; }

    // 0 before the window, 1 inside it, 2 at or after its end.
    int32_t Classify(int64_t x) const noexcept { return x < start_ ? 0 : x < end_ ? 1 : 2; }

    friend bool operator==(const Int64Window&, const Int64Window&) = default;

private:
    int64_t start_;
    int64_t end_;
};

} // namespace Veltor
