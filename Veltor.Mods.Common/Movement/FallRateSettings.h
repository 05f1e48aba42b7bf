#pragma once

// How fast entities of a kind fall to the ground when they are released
// above it. Its component marks the entity as one that can fall.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

class FallRateSettings final : public ComponentConfig {
public:
    static constexpr std::string_view FallRateKey = "FallRate";

    // World units per tick.
    int32_t FallRate = 15;

    // The FallRate entry of the settings node; the default when it is absent.
    // ContentError for a value that does not parse or is below 1 (such a
    // fall could never end, and it cannot be interrupted).
    static int32_t LoadFallRate(const TextNode& node);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
