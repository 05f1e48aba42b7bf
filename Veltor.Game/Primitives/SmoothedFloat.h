#pragma once

// Exponential smoothing of a stream of float samples (frame times, audio
// levels): each sample moves the value by Factor of the way toward it.

#include <optional>

namespace Veltor {

class SmoothedFloat {
public:
    // factor is the weight of a new sample.
    explicit SmoothedFloat(float factor) : factor_(factor) {}

    float Factor() const noexcept { return factor_; }
    // Absent until the first sample.
    std::optional<float> Value() const noexcept { return value_; }

    // Stores and returns p + (x - p) * Factor, p being the current value or,
    // for the first sample, x itself (which is therefore returned unchanged).
    float Update(float x) {
        float p = value_.value_or(x);
        float next = (x - p) * factor_ + p;
        value_ = next;
        return next;
    }

private:
    float factor_;
    std::optional<float> value_;
};

} // namespace Veltor
