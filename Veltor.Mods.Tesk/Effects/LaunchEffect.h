#pragma once

// Shown when a target marker launcher fires: the launch sequence at the
// launching entity's centre, the weapon's report there and its impact at
// the command's target when the sequence ends (see WeaponSequenceEffect).
// The further value of the launcher's rules is kept with it.

#include "Veltor.Mods.Tesk/Effects/WeaponSequenceEffect.h"

#include <cstdint>
#include <string>

namespace Veltor::Tesk {

class LaunchEffect final : public WeaponSequenceEffect {
public:
    LaunchEffect(ParticipantObject* owner, const WeaponDefinition* weapon, SimulationWorld& world, Int3Position source,
                 CommandTarget target, std::string image, std::string sequence, std::string palette, int32_t value)
        : WeaponSequenceEffect(owner, weapon, world, source, std::move(target), std::move(image), std::move(sequence),
                               std::move(palette)),
          value_(value) {}

    int32_t Value() const noexcept { return value_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t value_;
};

} // namespace Veltor::Tesk
