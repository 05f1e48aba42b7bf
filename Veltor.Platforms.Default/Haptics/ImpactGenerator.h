#pragma once

// The device's impact vibration of one style. Linux devices here have no
// vibration motor, so the generator records what it was asked to play
// (for diagnostics and tests); a device with a motor would drive it from
// ImpactOccurred. Called on the main thread.

#include <cstdint>
#include <mutex>
#include <vector>

namespace Veltor::Platforms {

enum class ImpactStyle : int32_t {
    Light = 0,
    Medium = 1,
    Heavy = 2,
};

class ImpactGenerator {
public:
    explicit ImpactGenerator(ImpactStyle style) : style_(style) {}

    ImpactStyle Style() const { return style_; }
    void Prepare();
    // intensity in (0, 1].
    void ImpactOccurred(float intensity);

    int32_t PrepareCount() const;
    std::vector<float> PlayedIntensities() const;

private:
    ImpactStyle style_;
    mutable std::mutex lock_;
    int32_t prepared_ = 0;
    std::vector<float> played_;
};

} // namespace Veltor::Platforms
