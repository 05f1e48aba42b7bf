#pragma once

// The base of the warheads that take hit points: an entity target is hit on
// its nearest hit shape, any other target (but none) is handed to
// DoImpactAt at its centre. The amount is Damage times the impact's damage
// modifiers times the armour factor (DamageVersus), and goes to the
// victim's health as a DamageRecord of DamageTypes. Only entities whose
// descriptor has a health configuration are damaged.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class HitShapeHolder;

class DamageImpact : public WarheadDefinition {
public:
    DamageKindSet DamageTypes;
    // Armour type -> percentage of the damage it takes.
    OrderedMap<std::string, int32_t> Versus;
    int32_t Damage = 0;

    // NullReferenceError for impact args without a firer.
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;
    bool IsValidAgainst(const SimEntity& victim, const SimEntity& source) const override;

    virtual void DoImpactAt(Int3Position position, SimEntity& source, const ImpactArgs& args) = 0;
    virtual void InflictDamage(SimEntity& victim, SimEntity& source, const HitShapeHolder& shape,
                               const ImpactArgs& args);
    // 100 for an empty table; else 100 times the versus percentage of every
    // enabled armour of the victim whose type the table lists and the shape
    // covers, in component order.
    virtual int32_t DamageVersus(const SimEntity& victim, const HitShapeHolder& shape, const ImpactArgs& args) const;

    // Of the entity's hit shapes, the first one nearest to the position (its
    // distance in distance), or null when it has none.
    static const HitShapeHolder* ClosestHitShape(const SimEntity& entity, Int3Position position, int32_t& distance);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // A copy of the impact's damage modifiers, to append to.
    static std::vector<int32_t> DamageModifiersOf(const ImpactArgs& args);
    // Hands the rings to the world's impact overlay while the combat
    // geometry is shown.
    void ShowRings(const SimulationWorld& world, Int3Position position, std::span<const int32_t> rings) const;
};

} // namespace Veltor::Common
