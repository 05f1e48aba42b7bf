#pragma once

// A warhead of a weapon: what happens where a shot lands (damage, effects,
// spawned entities). Rules modules derive their warheads from it and
// register them by class name; a weapon's "Warhead" entries name them
// without the WarheadDefinition::ClassSuffix.
//
// Every warhead shares the test of whom it may affect: an entity, or a
// frozen image of one, whose target types overlap ValidTargets and not
// InvalidTargets, whose owner the firer's owner stands toward in one of
// the ValidRelations (1 enemy, 2 neutral, 4 ally, or-ed), and never the
// firer itself unless AffectsSource.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <string_view>

namespace Veltor {

class CommandTarget;
class FrozenImage;
class ImpactArgs;
class SimEntity;
class SimulationWorld;

class WarheadDefinition : public Object {
public:
    // Appended to a warhead entry's value to give the class name.
    static constexpr std::string_view ClassSuffix = "Warhead";

    WarheadDefinition();

    // Frames between the impact and the warhead's effect; below 1 it acts
    // during the impact itself.
    int32_t Delay = 0;
    TargetTypeSet ValidTargets;
    TargetTypeSet InvalidTargets;
    int32_t ValidRelations = 7;
    bool AffectsSource = false;
    // An impact more than this above the terrain is in the air.
    WorldLength AirThreshold{128};
    // The colour of the warhead's rings on the combat-geometry overlay.
    ArgbColor OverlayColour{0xFFFF0000u};

    // Applies the warhead at the target.
    virtual void DoImpact(const CommandTarget& target, const ImpactArgs& args) = 0;
    // Called once the weapon has loaded the warhead's fields: checks them
    // (ContentError naming the setting) and derives what it needs.
    virtual void RulesLoaded() {}

    // The types overlap ValidTargets and not InvalidTargets.
    bool IsValidTarget(TargetTypeSet types) const noexcept;
    // By the rules above, with the victim's enabled target types.
    // NullReferenceError when either has no owner.
    virtual bool IsValidAgainst(const SimEntity& victim, const SimEntity& source) const;
    // The same with the image's owner and stored types; false for an image
    // without owner. The firer rule does not apply to images.
    bool IsValidAgainstFrozen(const FrozenImage& image, const SimEntity& source) const;
    // The position lies more than AirThreshold above the terrain of the
    // world's map; NullReferenceError for a world without a map.
    bool IsInAir(const SimulationWorld& world, Int3Position position) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool RelationAllowed(const SimEntity& source, const ParticipantObject* victimOwner) const;
};

} // namespace Veltor
