#pragma once

// The rules of an entity that marks a place on the map for its side when
// it receives the marker command: the spoken notification, the marker
// effect's image, animations and palette, and how long the marker and its
// highlight last.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MapMarkerConfig : public ComponentConfig {
public:
    static constexpr std::string_view MarkerCommand = "PlaceMapMarker";

    std::string NotificationCategory = "Speech";
    std::string NotificationName = "MarkerPlaced";
    std::string EffectImage;
    // The looping animation, the bobbing one and the one played once.
    std::string EffectSequence = "idle";
    std::string EffectPalette;
    std::string EffectPaletteB = "bob";
    std::string EffectSettingC = "flash";
    int32_t MarkerDuration = 750;
    // The marker takes its owner's player palette.
    bool EffectFlag = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
