#pragma once

// Shown where an air-delivered unit appears: the delivery's arrival
// sequence at the unit's arrival point, the weapon's report there and its
// impact on the unit's cell when the sequence ends (see
// WeaponSequenceEffect). The further value of the delivery's rules is kept
// with it.

#include "Veltor.Mods.Tesk/Effects/WeaponSequenceEffect.h"

#include <cstdint>
#include <string>

namespace Veltor::Tesk {

class ArrivalEffect final : public WeaponSequenceEffect {
public:
    ArrivalEffect(ParticipantObject* owner, const WeaponDefinition* weapon, SimulationWorld& world,
                  Int3Position position, CommandTarget target, int32_t value, std::string image, std::string sequence,
                  std::string palette)
        : WeaponSequenceEffect(owner, weapon, world, position, std::move(target), std::move(image), std::move(sequence),
                               std::move(palette)),
          value_(value) {}

    int32_t Value() const noexcept { return value_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t value_;
};

} // namespace Veltor::Tesk
