#pragma once

// Where the corner button cluster of the touch layout goes: the main
// button, its three satellites (in the order of CornerButtonCluster's
// angles) and the pixel sizes the buttons draw with.

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Veltor::Common {

class OverlayLayout {
public:
    OverlayLayout(int32_t sizeChoice, IntRect mainRect, std::vector<IntRect> satelliteRects, IntRect satelliteBounds,
                  int32_t mainInnerSize, int32_t satelliteInnerSize, int32_t orbitRadius, int32_t satelliteSize,
                  int32_t margin)
        : sizeChoice_(sizeChoice), mainRect_(mainRect), satelliteRects_(std::move(satelliteRects)),
          satelliteBounds_(satelliteBounds), mainInnerSize_(mainInnerSize), satelliteInnerSize_(satelliteInnerSize),
          orbitRadius_(orbitRadius), satelliteSize_(satelliteSize), margin_(margin) {}

    // 112, 128 or 144.
    int32_t SizeChoice() const noexcept { return sizeChoice_; }
    const IntRect& MainRect() const noexcept { return mainRect_; }
    const std::vector<IntRect>& SatelliteRects() const noexcept { return satelliteRects_; }
    // The union of the satellite rectangles.
    const IntRect& SatelliteBounds() const noexcept { return satelliteBounds_; }
    int32_t MainInnerSize() const noexcept { return mainInnerSize_; }
    int32_t SatelliteInnerSize() const noexcept { return satelliteInnerSize_; }
    // From the main button's centre to each satellite's centre.
    int32_t OrbitRadius() const noexcept { return orbitRadius_; }
    int32_t SatelliteSize() const noexcept { return satelliteSize_; }
    int32_t Margin() const noexcept { return margin_; }

private:
    int32_t sizeChoice_;
    IntRect mainRect_;
    std::vector<IntRect> satelliteRects_;
    IntRect satelliteBounds_;
    int32_t mainInnerSize_;
    int32_t satelliteInnerSize_;
    int32_t orbitRadius_;
    int32_t satelliteSize_;
    int32_t margin_;
};

} // namespace Veltor::Common
