/*
 * Decides whether a forced carry-to command accepts a target and which pointer it shows. CanTarget
 * refuses when the configuration or the modifier does not allow forcing, or when there is no
 * target; otherwise it accepts, and an unusable place shows only in the blocked pointer. A true
 * result therefore does not mean that the carrier may go there.
 */
#include "Veltor.Mods.Common/Transport/Links/DeliverTargetRule.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

namespace Veltor::Common {

namespace {

// Something to pick up, not a place to go to.
bool IsPickable(const EntityDescriptor* descriptor) {
    return descriptor != nullptr && descriptor->GetConfigOrDefault<StagedFlagComponentConfig>() != nullptr;
}

} // namespace

DeliverTargetRule::DeliverTargetRule(const LinkToEntityConfig& config)
    : CommandTargetRule(std::string(LinkToEntity::CarryToCommand), DeliverPriority, config.DeliverCursor, true, true),
      config_(&config) {}

bool DeliverTargetRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                                  std::string& pointer) {
    if (!config_->AllowForcedDeliver || (modifiers & ForceAltModifier) == 0) return false;
    const TargetKind kind = target.Kind();
    if (kind == TargetKind::None) return false;
    const EntityDescriptor* descriptor = nullptr;
    if (kind == TargetKind::Entity) descriptor = target.TargetEntity()->Descriptor();
    // An image without an entity leaves the descriptor null, so it counts as a place and goes on
    // to the map checks.
    if (kind == TargetKind::FrozenImage && target.TargetFrozenImage()->Entity() != nullptr)
        descriptor = target.TargetFrozenImage()->Entity()->Descriptor();
    // Returns before SetQueued, so the queue modifier has no effect on this branch.
    if (IsPickable(descriptor)) {
        pointer = config_->DeliverBlockedCursor;
        return true;
    }
    const GridMap& map = *subject.World().Map();
    const PackedCell cell = map.CellOfPosition(target.CenterPosition());
    pointer = map.Contains(cell) ? config_->DeliverCursor : config_->DeliverBlockedCursor;
    SetQueued((modifiers & QueueModifier) != 0);
    // Comes last to override the map test: an unexplored cell inside the map first gets
    // DeliverCursor, then DeliverBlockedCursor.
    if (!IsExploredByOwner(&subject, cell)) pointer = config_->DeliverBlockedCursor;
    return true;
}

} // namespace Veltor::Common
