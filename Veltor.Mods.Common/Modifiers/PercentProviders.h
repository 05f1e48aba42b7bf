#pragma once

// Percentages derived from a percentage x that another component's settings
// hold. Each keeps a reference to that setting and reads it on every request.

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

// 10000 / (100 - x): the percentage that undoes a reduction by x percent.
// DivideByZeroError for x = 100.
class InversePercentProvider {
public:
    explicit InversePercentProvider(const int32_t& x) noexcept : x_(&x) {}
    int32_t Percent() const;
    // For the loader of the setting: ContentError naming the field for 100,
    // the value that has no inverse.
    static void CheckSetting(int32_t x, std::string_view fieldName);

private:
    const int32_t* x_;
};

// 100 - x.
class ComplementPercentProvider {
public:
    explicit ComplementPercentProvider(const int32_t& x) noexcept : x_(&x) {}
    int32_t Percent() const noexcept { return 100 - *x_; }

private:
    const int32_t* x_;
};

// x + 100: x read as a change from unchanged.
class OffsetPercentProvider {
public:
    static int32_t Percent(int32_t x) noexcept { return x + 100; }
};

} // namespace Veltor::Common
