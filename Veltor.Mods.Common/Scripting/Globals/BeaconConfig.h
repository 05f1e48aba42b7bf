#pragma once

// How a participant's beacons look, on the participant's own descriptor:
// the image drawn with the palette (the owner's palette key appended when
// UsePlayerPalette is set), the arrival sequence played once and the two
// loop sequences; an empty sequence name leaves that animation out.
//
//     Player:
//         Beacon:
//             Image: beacon
//             ArrivalSequence: arrive
//             LoopSequence: idle
//             SecondLoopSequence: arrow

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class BeaconConfig final : public ComponentConfig {
public:
    std::string Palette = "player";
    bool UsePlayerPalette = true;
    std::string Image = "beacon";
    std::string ArrivalSequence;
    std::string LoopSequence;
    std::string SecondLoopSequence;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
