#pragma once

// The number of a numbered entity (its control group) as a frame of a
// sprite sequence, frame n for number n, centred on an anchor of the
// entity's decoration host while the entity is selected (see NumberBadge).
//
//     NumberBadge:
//         Image: pips
//         Sequence: groups
//         Position: BottomLeft
//         Margin: 2, 2

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class NumberBadgeConfig final : public ComponentConfig {
public:
    std::string Palette{MarkerDefaults::Palette};
    std::string Image{MarkerDefaults::PipImage};
    std::string Sequence{MarkerDefaults::NumberSequence};
    std::string Position{MarkerDefaults::BadgePosition};
    Int2Pair Margin;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
