/*
 * Turns a cell relocation command into a queued CountGatedAction and offers the input modes the
 * rules that lead to such a command. ReceiveCommand checks the target itself and does not rely on
 * those rules, since a command can arrive without having passed through them. The move is decided
 * later, when the action runs.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/SelfTargetRule.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CountGatedAction.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetRule.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void EntityCellTargetComponent::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    // Commands with other names are passed over silently; only a relocation with a bad target is
    // logged.
    if (command.Name() != CommandName || IsDisabled()) return;
    const GridMap* map = entity.World().Map();
    const std::optional<PackedCell>& cell = command.Target().Cell();
    if (map == nullptr || !cell || !map->Contains(*cell)) {
        WriteLogLine(LogChannel, fmt::format("{}: a cell relocation of {} without a cell of the map was dropped.",
                                             entity.World().FrameNumber(), entity.ToString()));
        return;
    }
    const EntityCellTargetComponentConfig& c = Config();
    CountGatedAction::Settings settings;
    settings.Requested = *cell;
    // A Radius of 0 or less leaves the setting empty, which means no limit around the entity. The
    // cap keeps the action's constructor from throwing: a Radius of 50 on a map with a search
    // range of 30 becomes 30.
    if (c.Radius > 0) settings.Radius = std::min(c.Radius, map->Shape().MaximumRange());
    settings.UnloadCargo = c.UnloadCargo;
    settings.RestoreCounters = c.RestoreCounters;
    settings.Sound = c.Sound;
    // The entity is its own source, so its cooldown and its owner's explored cells apply. The
    // fallback follow-up stays off, and a relocation that fails simply ends.
    entity.QueueAction(command.Queued(),
                       std::make_shared<CountGatedAction>(*map, entity.shared_from_this(), std::move(settings)));
}

Generator<std::shared_ptr<Common::CommandTargetRule>> EntityCellTargetComponent::CommandTargetRules() const {
    if (IsDisabled()) co_return;
    std::shared_ptr<Common::CommandTargetRule> relocation = std::make_shared<EntityCellTargetRule>(Config().Radius);
    co_yield relocation;
    std::shared_ptr<Common::CommandTargetRule> pick = std::make_shared<Common::SelfTargetRule>(
        std::string(OpenPickCommandName), OpenPickPriority, [this] { return OpenPickPointer(); });
    co_yield pick;
}

std::string EntityCellTargetComponent::OpenPickPointer() const {
    // Looked up whenever the rule asks, so a rule handed out earlier shows the blocked pointer
    // once the component is disabled.
    return std::string(IsDisabled() ? Common::CommandNames::DefaultBlockedPointer
                                    : Common::CommandNames::DefaultPointer);
}

const TypeInfo& EntityCellTargetComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntityCellTargetComponent>("EntityCellTargetComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Tesk
