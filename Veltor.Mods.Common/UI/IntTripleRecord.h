#pragma once

// Three integers that panels hand along together (a row's value and two
// further numbers, say); what they mean is the user's.

#include <cstdint>

namespace Veltor::Common {

class IntTripleRecord {
public:
    constexpr IntTripleRecord(int32_t first, int32_t second, int32_t third) noexcept
        : first_(first), second_(second), third_(third) {}

    constexpr int32_t First() const noexcept { return first_; }
    constexpr int32_t Second() const noexcept { return second_; }
    constexpr int32_t Third() const noexcept { return third_; }

    friend constexpr bool operator==(const IntTripleRecord&, const IntTripleRecord&) = default;

private:
    int32_t first_;
    int32_t second_;
    int32_t third_;
};

} // namespace Veltor::Common
