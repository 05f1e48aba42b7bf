#pragma once

// Shown when an effect launcher fires: the launcher's sequence at its
// entity's centre, the weapon's report there and, when the sequence ends,
// the weapon's impact at that same point, fired by the entity (see
// WeaponSequenceEffect).

#include "Veltor.Mods.Tesk/Effects/WeaponSequenceEffect.h"

namespace Veltor::Tesk {

class EffectLauncherConfig;

class LauncherEffect final : public WeaponSequenceEffect {
public:
    // The entity must be in a world with a map.
    LauncherEffect(SimEntity& entity, const EffectLauncherConfig& settings);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
