#pragma once

// The rules every kind of pickup effect shares: its weight in the draw of a
// collected box, when and for whom it applies, and the feedback of an
// activation (a sound at the box, a notification and a text for the
// collector's owner, a sprite effect on the collector).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class PickupEffectConfig : public ConditionalComponentConfig {
public:
    static constexpr const char* DefaultEffectImage = "pickup";
    static constexpr const char* DefaultEffectPalette = "effect";

    std::string EffectImage = DefaultEffectImage;
    // Without a sequence no sprite effect is shown.
    std::optional<std::string> EffectSequence;
    std::string EffectPalette = DefaultEffectPalette;
    std::optional<std::string> Sound;
    std::optional<std::string> Notification;
    std::optional<std::string> Text;
    // The collector's owner must satisfy these entries of its registry.
    std::vector<std::string> RequiredEntries;
    // Entity type names (exactly as the collector's descriptor is named)
    // that may not collect the effect.
    std::vector<std::string> ExcludedTypes;
    int32_t DrawWeight = 10;
    int32_t EarliestFrame = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
