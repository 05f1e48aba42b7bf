#pragma once

// The inputs of a card layout, so that a panel lays out again only when one
// of them changed: the window size, the screen geometry for it (with its
// pixel size, point size and inset bounds), a value the panel chooses and
// the exclusion zones. Two requests are equal when those six parts are; the
// geometry object itself is not compared.

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZones.h"

#include <cstdint>
#include <functional>

namespace Veltor::Common {

class LayoutRequest {
public:
    LayoutRequest(Int2Pair windowSize, const DisplayMetrics& geometry, int32_t value, const ExclusionZones& zones);

    Int2Pair WindowSize() const noexcept { return windowSize_; }
    const DisplayMetrics& Geometry() const noexcept { return geometry_; }
    Int2Pair PixelSize() const noexcept { return pixelSize_; }
    Int2Pair PointSize() const noexcept { return pointSize_; }
    const IntRect& InsetBounds() const noexcept { return insetBounds_; }
    int32_t Value() const noexcept { return value_; }
    const ExclusionZones& Zones() const noexcept { return zones_; }

    int32_t GetHashCode() const;
    friend bool operator==(const LayoutRequest& a, const LayoutRequest& b) noexcept;

private:
    Int2Pair windowSize_;
    DisplayMetrics geometry_;
    Int2Pair pixelSize_;
    Int2Pair pointSize_;
    IntRect insetBounds_;
    int32_t value_;
    ExclusionZones zones_;
};

} // namespace Veltor::Common

template <>
struct std::hash<Veltor::Common::LayoutRequest> {
    std::size_t operator()(const Veltor::Common::LayoutRequest& s) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(s.GetHashCode()));
    }
};
