#pragma once

// What every operation of the touch gesture recogniser answers: up to three
// synthetic pointer events, to be handed on in order. Slots beyond Count
// hold all-zero events.

#include "Veltor.Game/Input/SyntheticPointerEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Veltor {

struct GestureOutput {
    static constexpr int32_t Capacity = 3;

    std::array<SyntheticPointerEvent, Capacity> Events{};
    int32_t Count = 0;

    static const GestureOutput Empty;

    static constexpr GestureOutput One(SyntheticPointerEvent a) { return {{a, {}, {}}, 1}; }
    static constexpr GestureOutput Two(SyntheticPointerEvent a, SyntheticPointerEvent b) { return {{a, b, {}}, 2}; }
    static constexpr GestureOutput Three(SyntheticPointerEvent a, SyntheticPointerEvent b, SyntheticPointerEvent c) {
        return {{a, b, c}, 3};
    }

    // The events in use, for range-for (a count outside 0..3 is held to it).
    constexpr const SyntheticPointerEvent* begin() const { return Events.data(); }
    constexpr const SyntheticPointerEvent* end() const {
        const int32_t used = Count < 0 ? 0 : Count > Capacity ? Capacity : Count;
        return Events.data() + static_cast<std::size_t>(used);
    }

    friend constexpr bool operator==(const GestureOutput&, const GestureOutput&) = default;
};

inline constexpr GestureOutput GestureOutput::Empty{};

} // namespace Veltor
