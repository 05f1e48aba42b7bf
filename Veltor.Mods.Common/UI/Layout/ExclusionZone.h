#pragma once

// A screen area that other interface elements occupy, in pixels, and
// whether it counts. A disabled zone keeps the empty rectangle, so two
// disabled zones are always equal.

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <functional>

namespace Veltor::Common {

class ExclusionZone {
public:
    constexpr ExclusionZone() = default;
    constexpr ExclusionZone(const IntRect& rect, bool enabled) : rect_(enabled ? rect : IntRect{}), enabled_(enabled) {}

    constexpr const IntRect& Rect() const noexcept { return rect_; }
    constexpr bool IsEnabled() const noexcept { return enabled_; }

    constexpr int32_t GetHashCode() const { return rect_.GetHashCode() * 31 + (enabled_ ? 1 : 0); }
    friend constexpr bool operator==(const ExclusionZone&, const ExclusionZone&) = default;

private:
    IntRect rect_;
    bool enabled_ = false;
};

} // namespace Veltor::Common

template <>
struct std::hash<Veltor::Common::ExclusionZone> {
    std::size_t operator()(const Veltor::Common::ExclusionZone& z) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(z.GetHashCode()));
    }
};
