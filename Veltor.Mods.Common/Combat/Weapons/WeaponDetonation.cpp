/*
 * Sets off a weapon's impact at a point and plays its report as two independent calls, so a caller
 * can use either alone.
 */
#include "Veltor.Mods.Common/Combat/Weapons/WeaponDetonation.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

#include <optional>
#include <string>

namespace Veltor::Common {

void DetonateWeapon(const WeaponDefinition& weapon, Int3Position at, SimEntity& source) {
    // shared_from_this needs the source to be owned by a shared_ptr already; otherwise it throws.
    weapon.Impact(CommandTarget::Position(at), source.shared_from_this());
}

void PlayWeaponReport(const WeaponDefinition& weapon, SimEntity& entity, Int3Position at) {
    // Both early returns come before the random pick, so a silent call draws nothing from the
    // local generator.
    if (weapon.Report.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    std::optional<std::string> sound = RandomElement(weapon.Report, entity.World().LocalRandom());
    if (sound) player->PlayAtWithVolume(false, *sound, at, 1.0f);
}

} // namespace Veltor::Common
