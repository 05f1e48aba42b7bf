#pragma once

// The weapons span parts fire when they are demolished, looked up in the
// rules' weapons when the rules are loaded.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimEntity;
class WeaponDefinition;
}

namespace Veltor::Common {

using SpanWeaponTable = OrderedMap<std::string, std::shared_ptr<const WeaponDefinition>>;

// The weapon of the name (lower-cased); ContentError naming `owner` and the
// name when the name is empty or the rules define no such weapon.
std::shared_ptr<const WeaponDefinition> ResolveSpanWeapon(const SpanWeaponTable& weapons, std::string_view name,
                                                          std::string_view owner);

// Fired at a span part by whoever demolishes it (the entity's centre is
// the target), then the part is killed with the kinds. A missing weapon or
// attacker fires nothing.
void DemolishSpanPart(SimEntity& part, const WeaponDefinition* weapon, SimEntity* attacker, DamageKindSet kinds);

} // namespace Veltor::Common
