#pragma once

// See WeaponVolleyComponentConfig. Draws come from the world's shared
// generator in a fixed order: per weapon the count, the distance, then per
// shot the direction and the facing; a range one value wide draws nothing.
// Each shot is launched at the end of the frame with the entity's weapon
// modifiers.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Combat/Reactions/WeaponVolleyComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

namespace Veltor::Common {

class WeaponVolleyComponent final : public ConditionalComponentOf<WeaponVolleyComponentConfig>, public DeathListener {
public:
    explicit WeaponVolleyComponent(const WeaponVolleyComponentConfig* config) : ConditionalComponentOf(config) {}

    // Nothing while disabled.
    void FireVolley(SimEntity& entity);
    void OnKilled(SimEntity& entity, const DamageEvent&) override { FireVolley(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
