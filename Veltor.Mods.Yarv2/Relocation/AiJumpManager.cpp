/*
 * Turns a periodic countdown into jump commands for the participant's units. Tick gates the work
 * and SendJumpers does it: it takes the units from the owned-entity index, picks a cell for each
 * one that is free and hands a command record to the bot controller. The units themselves are not
 * touched here, so a jump begins only once a unit's PendingCellMove receives its command.
 */
#include "Veltor.Mods.Yarv2/Relocation/AiJumpManager.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Mods.Yarv2/Relocation/AiJumpManagerConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMove.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

AiJumpManager::AiJumpManager(SimEntity& entity, const AiJumpManagerConfig& config)
    : AiModuleComponent(entity, config), config_(&config),
      jumperIndex_(entity.World(), config.JumperTypes, Participant()) {}

int32_t AiJumpManager::FirstCountdownInterval() const { return config_->CheckInterval; }

void AiJumpManager::Tick(Common::BotController& bot) {
    if (!CountdownElapsed(config_->CheckInterval)) return;
    SendJumpers(bot);
}

void AiJumpManager::SendJumpers(Common::BotController& bot) {
    const GridMap* map = World().Map();
    if (map == nullptr) return;
    // A queued order may change the index, so walk a copy.
    const std::vector<SimEntity*> jumpers = jumperIndex_.Entities();
    for (SimEntity* unit : jumpers) {
        // PendingCellMove is what acts on the jump command, so a listed type without that
        // component is passed over just like a busy unit.
        if (!unit->IsIdle() || unit->GetOrDefault<PendingCellMove>() == nullptr) continue;
        const std::vector<PackedCell> ring =
            Common::MapRingCells(*map, unit->Location(), config_->JumpMinDistance, config_->JumpMaxDistance);
        // The draw below needs at least one cell to choose from. Skipping first also means that a
        // unit with nowhere to go uses up no random number.
        if (ring.empty()) continue;
        const PackedCell cell = ring[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(ring.size())))];
        // The closing false sends the command unqueued.
        bot.QueueCommand(CommandRecord::CreateWithTarget(std::string(PendingCellMoveConfig::JumpCommand),
                                                         unit->shared_from_this(), CommandTarget::Cell(*map, cell, 0),
                                                         false));
    }
}

const TypeInfo& AiJumpManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiJumpManager>("AiJumpManager")
                                      .Base<Common::AiModuleComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Yarv2
