#pragma once

// Damage to the target entity, or, for a shot at a position, to every
// valid entity whose nearest hit shape lies within Spread of it (none with
// a Spread of 0). Rules name it "TargetDamage".

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Combat/Warheads/DamageImpact.h"

namespace Veltor::Common {

class TargetDamageImpact : public DamageImpact {
public:
    WorldLength Spread{};

    void DoImpactAt(Int3Position position, SimEntity& source, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
