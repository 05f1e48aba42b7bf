/*
 * Moves a group of entities by one shared offset. CarryOut checks the command's two cells, lets
 * the charged base do its part, collects the group around the origin and queues a CountGatedAction
 * on each member. The group is complete before the first action is queued, so queuing cannot
 * change who belongs to it. The moves themselves are left to those actions.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbility.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CountGatedAction.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace Veltor::Tesk {

// The config is kept by address and must outlive the ability. A footprint of "xxx xxx xxx" becomes
// nine characters, one for each cell of a 3 by 3 size.
GroupRelocationAbility::GroupRelocationAbility(SimEntity& entity, const GroupRelocationAbilityConfig& config)
    : ChargedAbility(entity, config), config_(&config), footprint_(Common::WithoutWhitespace(config.Footprint)) {}

std::vector<SimEntity*> GroupRelocationAbility::CollectQueryResults(PackedCell cell) const {
    std::vector<SimEntity*> group;
    const CellIndexService* index = Entity().World().CellIndex();
    if (index == nullptr) return group;
    // An entity can be found on several footprint cells; the search keeps it from being listed,
    // and later moved, twice.
    for (PackedCell footprintCell : FootprintCells(cell, footprint_, config_->FootprintSize))
        for (SimEntity* entity : index->EntitiesAt(footprintCell))
            if (std::find(group.begin(), group.end(), entity) == group.end()) group.push_back(entity);
    // One enabled cooldown component is enough to stay, even beside a disabled one; an entity with
    // none is dropped. Ticks still remaining do not matter here.
    std::erase_if(group, [](const SimEntity* entity) {
        for (const CooldownComponent& cooldown : entity->All<CooldownComponent>())
            if (!cooldown.IsDisabled()) return false;
        return true;
    });
    return group;
}

void GroupRelocationAbility::CarryOut(SimEntity& entity, const CommandRecord& command,
                                      Common::ChargeTimerManager& manager) {
    SimulationWorld& world = entity.World();
    const GridMap* map = world.Map();
    if (map == nullptr) return;
    const PackedCell origin = command.ExtraCell();
    const std::optional<PackedCell>& target = command.Target().Cell();
    // Tested ahead of the base call, so a dropped command never reaches the base's part or the use
    // notice.
    if (!target || !map->Contains(*target) || !map->Contains(origin)) {
        WriteLogLine(LogChannel, fmt::format("{}: a group relocation by {} from {} without both cells on the map "
                                             "was dropped.",
                                             world.FrameNumber(), entity.ToString(), origin.ToString()));
        return;
    }
    ChargedAbility::CarryOut(entity, command, manager);
    AnnounceUse();

    // Members keep their formation: from origin (10, 10) to target (20, 15) the offset is (10, 5),
    // so a member at (11, 9) requests (21, 14). Clamping at the map's edge can give several
    // members the same requested cell.
    const CellOffset offset = *target - origin;
    const std::shared_ptr<SimEntity> source = entity.shared_from_this();
    const std::vector<SimEntity*> group = CollectQueryResults(origin);
    // An empty group notes no activity, although the base's part and the use notice have already
    // run.
    if (!group.empty()) Common::MatchActivity::Note(entity, Common::MatchActivity::GroupRelocation);
    for (SimEntity* member : group) {
        CountGatedAction::Settings settings;
        settings.Requested = map->ClampCell(member->Location() + offset);
        settings.Sound = config_->Sound;
        member->QueueAction(false, std::make_shared<CountGatedAction>(*map, source, std::move(settings)));
    }
}

const TypeInfo& GroupRelocationAbility::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GroupRelocationAbility>("GroupRelocationAbility").Base<Common::ChargedAbility>();
    return info;
}

} // namespace Veltor::Tesk
