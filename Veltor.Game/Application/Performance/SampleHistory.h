#pragma once

// One performance series: the most recent per-tick totals of a named piece
// of work, for performance displays. A ring of 100 slots holds up to 99
// samples (the slot at Head is always free); a new series holds one sample,
// 0. Single-threaded, like everything that ticks it.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string>

namespace Veltor {

class SampleHistory {
public:
    static constexpr int32_t Capacity = 100;

    // The valid samples, newest first, read straight from the ring.
    class SampleRange {
    public:
        class Iterator {
        public:
            using value_type = double;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            Iterator(const SampleHistory* history, int32_t index) : history_(history), index_(index) {}
            double operator*() const { return history_->samples_[static_cast<std::size_t>(Previous(index_))]; }
            Iterator& operator++() {
                index_ = Previous(index_);
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.index_ == b.index_; }

        private:
            const SampleHistory* history_ = nullptr;
            int32_t index_ = 0;
        };

        explicit SampleRange(const SampleHistory& history) : history_(&history) {}
        Iterator begin() const { return Iterator(history_, history_->head_); }
        Iterator end() const { return Iterator(history_, history_->tail_); }

    private:
        const SampleHistory* history_;
    };

    SampleHistory(std::string name, ArgbColor colour) : Name(std::move(name)), Colour(colour) {}

    // Pushes Val as the newest sample (dropping the oldest when the ring is
    // full) and starts a new total.
    void Tick();
    // Val = 0 and one valid sample again, the value left in slot 0.
    void Reset();
    // The most recent sample.
    double Newest() const;
    // The mean of the newest `count` samples (fewer when fewer are valid);
    // 0 when count < 1.
    double Average(int32_t count) const;
    SampleRange Samples() const { return SampleRange(*this); }

    int32_t Head() const noexcept { return head_; }
    int32_t Tail() const noexcept { return tail_; }

    const std::string Name;
    const ArgbColor Colour;
    // The total of the current tick.
    double Val = 0;
    // When false, PerfSeriesRegistry::TickAll leaves this series to be
    // ticked by its owner.
    bool AutoTick = true;

private:
    static constexpr int32_t Previous(int32_t index) noexcept { return index == 0 ? Capacity - 1 : index - 1; }

    std::array<double, Capacity> samples_{};
    int32_t head_ = 1;
    int32_t tail_ = 0;
};

} // namespace Veltor
