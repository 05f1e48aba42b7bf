/*
 * Turns a click into one attack-move command for the whole selection. SelectionChanged rebuilds
 * the subject list, which the cursor and the order both read. The order is a generator whose body
 * runs while it is enumerated, and the mode can be destroyed before that, so the group, the input
 * and the expected button are handed to it as copies.
 */
#include "Veltor.Mods.Common/Combat/AttackMoveInputMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/AttackMoveComponent.h"
#include "Veltor.Mods.Common/Commands/CommandNames.h"
#include "Veltor.Mods.Common/Movement/ExploredByOwner.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Takes copies of everything it needs: the mode may be gone before the
// sequence is enumerated, or while it is.
Generator<CommandRecord> AttackMoveOrder(SimulationWorld& world, PackedCell cell, PointerInput input,
                                         int32_t expectedButton, CommandRecord::EntityList group) {
    // Another button gives an empty sequence; Order has already ended the mode in that case.
    if (CommandInputMode::ButtonOf(input) != expectedButton) co_return;
    const bool queued = CommandInputMode::Queues(input);
    // Ending the mode before the command is yielded may destroy the mode object, so the code from
    // here on uses only parameters and locals.
    if (!queued) CommandInputMode::CancelWorldInputMode(world);
    const GridMap& map = *world.Map();
    // A click outside the map still gives a command, for a cell inside it.
    const PackedCell clamped = map.ClampCell(cell);
    const std::string_view name = CommandInputMode::Assaults(input) ? CommandNames::MoveAndStorm
                                                                    : CommandNames::MoveAndEngage;
    CommandRecord command = CommandRecord::CreateWithTarget(std::string(name), nullptr,
                                                            CommandTarget::Cell(map, clamped, 0), queued, nullptr,
                                                            std::move(group));
    co_yield command;
}

} // namespace

Generator<CommandRecord> AttackMoveInputMode::OrderInner(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                         const PointerInput& input) const {
    // The shared pointers keep the entities alive for the command even when the mode and its
    // subjects are gone. Subjects whose component is disabled are included.
    auto group = std::make_shared<std::vector<std::shared_ptr<SimEntity>>>();
    for (const Subject& subject : subjects_) group->push_back(subject.Entity);
    return AttackMoveOrder(world, cell, input, expectedButton_, std::move(group));
}

Generator<CommandRecord> AttackMoveInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                    const PointerInput& input) {
    // Has to come before the cancelling below, because it reads the subjects and the expected
    // button of this mode.
    Generator<CommandRecord> order = OrderInner(world, cell, pixel, input);
    // Cancelling destroys this mode: nothing of it is used afterwards.
    if (ButtonOf(input) != expectedButton_) CancelWorldInputMode(world);
    return order;
}

void AttackMoveInputMode::SelectionChanged(SimulationWorld& world, const std::vector<SimEntity*>& selected) {
    subjects_.clear();
    for (SimEntity* entity : selected) {
        if (entity == nullptr || entity->IsDead()) continue;
        if (AttackMoveComponent* component = entity->GetOrDefault<AttackMoveComponent>())
            subjects_.push_back({entity->shared_from_this(), component});
    }
    // Disabled components stay in the list, so one enabled subject among several keeps the mode
    // for all. An empty list has no enabled subject either and ends the mode. The cancelling comes
    // last because it may destroy this object.
    const bool anyEnabled = std::any_of(subjects_.begin(), subjects_.end(),
                                        [](const Subject& s) { return !s.Component->IsDisabled(); });
    if (!anyEnabled) CancelWorldInputMode(world);
}

std::optional<std::string> AttackMoveInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                         const PointerInput& input) {
    if (subjects_.empty()) return std::nullopt;
    const Subject& first = subjects_.front();
    const bool assault = Assaults(input);
    const GridMap* map = world.Map();
    // Outside the map the first subject's cursor for a refused cell is shown.
    if (map == nullptr || !map->Contains(cell)) return first.Component->MoveConfig().CursorFor(assault, true);
    const bool explored = IsExploredByOwner(first.Entity.get(), cell);
    // Exploration is judged for the first subject alone, but any subject can refuse. If only the
    // third of three may not enter unexplored terrain, an unexplored cell shows the third one's
    // cursor, while an explored cell shows the first one's.
    const auto refusing = std::find_if(subjects_.begin(), subjects_.end(), [](const Subject& s) {
        return !s.Component->MoveConfig().MoveIntoUnexplored;
    });
    if (!explored && refusing != subjects_.end()) return refusing->Component->MoveConfig().CursorFor(assault, true);
    return first.Component->MoveConfig().CursorFor(assault, false);
}

const TypeInfo& AttackMoveInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AttackMoveInputMode>("AttackMoveInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
