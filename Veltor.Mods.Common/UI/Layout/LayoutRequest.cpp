/*
 * Gathers the inputs of a layout into one comparable value. The constructor copies the geometry
 * and reads its sizes and inset bounds once, so hash and equality work on stored parts.
 */
#include "Veltor.Mods.Common/UI/Layout/LayoutRequest.h"

namespace Veltor::Common {

LayoutRequest::LayoutRequest(Int2Pair windowSize, const DisplayMetrics& geometry, int32_t value,
                             const ExclusionZones& zones)
    : windowSize_(windowSize), geometry_(geometry), pixelSize_(geometry.PixelWidth(), geometry.PixelHeight()),
      pointSize_(geometry.PointWidth(), geometry.PointHeight()), insetBounds_(geometry.SafePixelRect()), value_(value),
      zones_(zones) {}

// Folds in the same six parts that equality compares; a part added to one belongs in the other, or
// equal requests could hash differently.
int32_t LayoutRequest::GetHashCode() const {
    int32_t hash = windowSize_.GetHashCode();
    hash = hash * 31 + pixelSize_.GetHashCode();
    hash = hash * 31 + pointSize_.GetHashCode();
    hash = hash * 31 + insetBounds_.GetHashCode();
    hash = hash * 31 + value_;
    return hash * 31 + zones_.GetHashCode();
}

bool operator==(const LayoutRequest& a, const LayoutRequest& b) noexcept {
    return a.windowSize_ == b.windowSize_ && a.pixelSize_ == b.pixelSize_ && a.pointSize_ == b.pointSize_ &&
           a.insetBounds_ == b.insetBounds_ && a.value_ == b.value_ && a.zones_ == b.zones_;
}

} // namespace Veltor::Common
