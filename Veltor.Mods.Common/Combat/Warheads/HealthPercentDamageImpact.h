#pragma once

// TargetDamageImpact whose Damage is a percentage of the victim's
// configured hit points. Rules name it "HealthPercentDamage".

#include "Veltor.Mods.Common/Combat/Warheads/TargetDamageImpact.h"

namespace Veltor::Common {

class HealthPercentDamageImpact final : public TargetDamageImpact {
public:
    void InflictDamage(SimEntity& victim, SimEntity& source, const HitShapeHolder& shape,
                       const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
