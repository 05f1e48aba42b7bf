#pragma once

// A charged ability that flies units in around a target cell. Carried out
// at a cell, at the end of the tick it checks that some cell within Radius
// could take a unit; if so it gives the use notice, does the shared part of
// every charged ability, places MarkerEntity (when named) on the target for
// MarkerDuration ticks and delivers a random number of UnitCount units
// (minimum inclusive, maximum exclusive: the shared generator's bounded
// draw) of random UnitTypes on random free cells of their landable terrain
// within Radius. Each unit appears at its cell's centre less SpawnOffset, at
// its type's cruise height, facing Facing, with an arrival effect
// (ArrivalImage: image and sequence; ArrivalPalette; ArrivalWeapon's report
// and impact on the unit's cell when the sequence ends).
//
// Every unit type flies: its AirMoverConfig gives its landable terrain and
// height.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {
class AirMoverConfig;
}

namespace Veltor::Tesk {

class AirDeliveryComponentConfig final : public Common::ChargedAbilityConfig {
public:
    AirDeliveryComponentConfig() : ChargedAbilityConfig("AirDeliveryComponentConfig") {}

    // Entity types, kept in lower case once the rules are loaded; an empty
    // MarkerEntity places no marker.
    std::string MarkerEntity;
    int32_t MarkerDuration = 0;
    std::vector<std::string> UnitTypes;
    // Minimum and maximum.
    Int2Pair UnitCount{1, 1};
    int32_t Radius = 0;
    int32_t Facing = 0;
    Int3Offset SpawnOffset{};
    // Image and sequence, or none for no animation.
    std::vector<std::string> ArrivalImage;
    std::string ArrivalPalette = "effect";
    // The weapon's name, as the rules give it.
    std::string ArrivalWeaponName;
    int32_t ArrivalEffectValue = 0;

    // Resolved when the rules load: the weapon (null without a name) and
    // each unit type's flying configuration, in UnitTypes order.
    const WeaponDefinition* ArrivalWeapon = nullptr;
    std::vector<const Common::AirMoverConfig*> UnitFlyers;

    // ContentError naming the setting: UnitCount with a minimum above its
    // maximum, a Radius outside 0..the largest grid range, a MarkerEntity or
    // UnitTypes entry that is no entity type, a unit type that does not fly,
    // an ArrivalImage that is not an image and a sequence, and a weapon name
    // the rules' weapons lack. The delivery would otherwise fail inside the
    // end of a tick.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
