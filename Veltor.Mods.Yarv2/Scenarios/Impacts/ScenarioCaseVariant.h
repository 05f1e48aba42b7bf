#pragma once

// The two variants of a weapon impact case: the subject stands on ground or
// in water, which picks the subject cell, its type, the terrain text and the
// effect list the trace must show.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class ScenarioCaseVariant : int32_t {
    Ground = 0,
    Water = 1,
};

// The member's name; "Water" for any value but Ground.
constexpr std::string_view ScenarioCaseVariantName(ScenarioCaseVariant variant) noexcept {
    return variant == ScenarioCaseVariant::Ground ? "Ground" : "Water";
}

} // namespace Veltor::Yarv2
