/*
 * Looks up the weapon a span part uses for its demolition and carries that demolition out as an
 * impact followed by a kill.
 */
#include "Veltor.Mods.Common/Spans/SpanWeapons.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::shared_ptr<const WeaponDefinition> ResolveSpanWeapon(const SpanWeaponTable& weapons, std::string_view name,
                                                          std::string_view owner) {
    if (name.empty()) throw ContentError(fmt::format("A {} needs the name of its demolition weapon.", owner));
    // "Span.Demolish" is searched for as "span.demolish", and the error below quotes the lowered
    // form.
    const std::string key = AsciiLowerCase(name);
    const std::shared_ptr<const WeaponDefinition>* found = weapons.Find(key);
    // An entry that exists but holds null counts as undefined, so callers never get null back.
    if (found == nullptr || *found == nullptr)
        throw ContentError(fmt::format("Demolition weapon '{}' of a {} is not defined.", key, owner));
    return *found;
}

void DemolishSpanPart(SimEntity& part, const WeaponDefinition* weapon, SimEntity* attacker, DamageKindSet kinds) {
    // The impact comes first, aimed at the centre of a part this call has not yet killed. The kill
    // below happens even when nothing was fired.
    if (weapon != nullptr && attacker != nullptr)
        weapon->Impact(CommandTarget::Position(part.CenterPosition()), attacker->shared_from_this());
    KillEntity(part, attacker, kinds);
}

} // namespace Veltor::Common
