#pragma once

// Runs an EntitySpawnAbilityConfig. A target is checked again when the
// command is carried out, with what the ability's owner sees rather than
// what this device shows, so every peer decides alike; a cell that is no
// longer valid does nothing.

#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbilityConfig.h"

#include <string>

namespace Veltor::Common {

class EntitySpawnAbility final : public ChargedAbility {
public:
    EntitySpawnAbility(SimEntity& entity, const EntitySpawnAbilityConfig& config);

    const EntitySpawnAbilityConfig& SpawnConfig() const noexcept { return *config_; }

    // At a cell the entity could be made on.
    AimingStyle Aiming() const override { return AimingStyle::Spawn; }
    // For a valid target cell: the shared part, then at the end of the
    // tick the use notice, the arrival sound, the visual effect and the new
    // entity with its time to live.
    void CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) override;

    // Whether the cell is a valid target as this device shows the world
    // (the viewed participant's view): for the aiming mode's cursor and
    // clicks.
    static bool IsValidTarget(const SimulationWorld& world, const EntitySpawnAbilityConfig& config, PackedCell cell);
    // The same as the participant sees it; a participant without a
    // visibility layer sees everything.
    static bool IsValidTargetFor(const SimulationWorld& world, const EntitySpawnAbilityConfig& config, PackedCell cell,
                                 const ParticipantObject* viewer);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const EntitySpawnAbilityConfig* config_;
};

} // namespace Veltor::Common
