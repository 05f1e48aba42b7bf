#pragma once

// Fits a screen into the 1024 x 720 reference size: a screen smaller than the
// reference on either side gets a scale below 1, so that its scaled sides
// reach at least the reference; a larger screen keeps scale 1.

#include <cstdint>

namespace Veltor {

class ScreenFit {
public:
    static constexpr float ReferenceLongSide = 1024.0f;
    static constexpr float ReferenceShortSide = 720.0f;

    static ScreenFit Create(int32_t width, int32_t height);

    int32_t LongSide() const noexcept { return longSide_; }
    int32_t ShortSide() const noexcept { return shortSide_; }
    float Scale() const noexcept { return scale_; }
    void SetScale(float scale) noexcept { scale_ = scale; }
    int32_t ScaledLongSide() const;
    int32_t ScaledShortSide() const;

private:
    int32_t longSide_ = 1;
    int32_t shortSide_ = 1;
    float scale_ = 1.0f;
};

} // namespace Veltor
