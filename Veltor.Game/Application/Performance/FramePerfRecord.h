#pragma once

// One snapshot of the engine's performance counters, taken periodically by
// the application core's statistics. Immutable; what each measure means is
// the statistics' business, this record fixes their order and types.

#include <cstdint>
#include <memory>
#include <utility>

namespace Veltor {

using Int64Pair = std::pair<int64_t, int64_t>;

class FramePerfRecord {
public:
    FramePerfRecord(int64_t time, double measure1, double measure2, double measure3, double measure4, double measure5,
                    double measure6, double measure7, int64_t bytes, int32_t counter1, int32_t counter2,
                    int32_t counter3, Int64Pair pair1, Int64Pair pair2, Int64Pair pair3,
                    std::shared_ptr<const void> tag, int32_t value1, int32_t value2, double extra)
        : time_(time), measure1_(measure1), measure2_(measure2), measure3_(measure3), measure4_(measure4),
          measure5_(measure5), measure6_(measure6), measure7_(measure7), bytes_(bytes), counter1_(counter1),
          counter2_(counter2), counter3_(counter3), pair1_(pair1), pair2_(pair2), pair3_(pair3), tag_(std::move(tag)),
          value1_(value1), value2_(value2), extra_(extra) {}

    // Milliseconds; a summary's elapsed time is the last minus the first.
    int64_t Time() const noexcept { return time_; }
    double Measure1() const noexcept { return measure1_; }
    double Measure2() const noexcept { return measure2_; }
    double Measure3() const noexcept { return measure3_; }
    double Measure4() const noexcept { return measure4_; }
    double Measure5() const noexcept { return measure5_; }
    double Measure6() const noexcept { return measure6_; }
    double Measure7() const noexcept { return measure7_; }
    // A cumulative byte counter.
    int64_t Bytes() const noexcept { return bytes_; }
    // Cumulative counts.
    int32_t Counter1() const noexcept { return counter1_; }
    int32_t Counter2() const noexcept { return counter2_; }
    int32_t Counter3() const noexcept { return counter3_; }
    Int64Pair Pair1() const noexcept { return pair1_; }
    Int64Pair Pair2() const noexcept { return pair2_; }
    Int64Pair Pair3() const noexcept { return pair3_; }
    // An object attached to the snapshot (compared by identity).
    const std::shared_ptr<const void>& Tag() const noexcept { return tag_; }
    int32_t Value1() const noexcept { return value1_; }
    int32_t Value2() const noexcept { return value2_; }
    double Extra() const noexcept { return extra_; }

    friend bool operator==(const FramePerfRecord&, const FramePerfRecord&) = default;

private:
    int64_t time_;
    double measure1_, measure2_, measure3_, measure4_, measure5_, measure6_, measure7_;
    int64_t bytes_;
    int32_t counter1_, counter2_, counter3_;
    Int64Pair pair1_, pair2_, pair3_;
    std::shared_ptr<const void> tag_;
    int32_t value1_, value2_;
    double extra_;
};

} // namespace Veltor
