/*
 * Writes and averages the ring, where head_ is the slot written next and tail_ the oldest valid
 * one.
 */
#include "Veltor.Game/Application/Performance/SampleHistory.h"

namespace Veltor {

void SampleHistory::Tick() {
    samples_[static_cast<std::size_t>(head_)] = Val;
    head_ = head_ + 1 == Capacity ? 0 : head_ + 1;
    // Equal indices would read as an empty range, so the oldest sample goes: head_ 99 wraps to 0,
    // meets tail_ 0 and tail_ becomes 1.
    if (head_ == tail_) tail_ = head_ + 1 == Capacity ? 0 : head_ + 1;
    Val = 0;
}

void SampleHistory::Reset() {
    Val = 0;
    head_ = 1;
    tail_ = 0;
}

double SampleHistory::Newest() const { return samples_[static_cast<std::size_t>(Previous(head_))]; }

double SampleHistory::Average(int32_t count) const {
    if (count < 1) return 0;
    double sum = 0;
    int32_t summed = 0;
    for (double sample : Samples()) {
        if (summed == count) break;
        sum += sample;
        ++summed;
    }
    return summed == 0 ? 0 : sum / summed;
}

} // namespace Veltor
