#pragma once

// One reading of the tracked engine metrics, stamped by the caller (the
// impact cases stamp the logic frame).

#include <cstdint>

namespace Veltor::Yarv2 {

class PerformanceSample {
public:
    constexpr PerformanceSample(int32_t stamp, double value1, double value2, double value3, double value4,
                                double value5) noexcept
        : stamp_(stamp), value1_(value1), value2_(value2), value3_(value3), value4_(value4), value5_(value5) {}

    constexpr int32_t Stamp() const noexcept { return stamp_; }
    constexpr double Value1() const noexcept { return value1_; }
    constexpr double Value2() const noexcept { return value2_; }
    constexpr double Value3() const noexcept { return value3_; }
    constexpr double Value4() const noexcept { return value4_; }
    constexpr double Value5() const noexcept { return value5_; }

private:
    int32_t stamp_;
    double value1_;
    double value2_;
    double value3_;
    double value4_;
    double value5_;
};

} // namespace Veltor::Yarv2
