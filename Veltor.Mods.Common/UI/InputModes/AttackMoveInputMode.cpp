/*
 * Sends a whole selection to one cell with a single command and supplies the cursor for it.
 * SubjectsOf pairs living entities with their components at construction and again on
 * SelectionChanged; OrderInner takes the entities from that list and CursorAt the components. For
 * a wrong button Order cancels the mode itself, while for the expected one the returned sequence
 * does so when it is walked, unless the command is queued.
 */
#include "Veltor.Mods.Common/UI/InputModes/AttackMoveInputMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveSubject.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Takes copies of everything it needs: the mode may be gone before the
// sequence is enumerated, or while it is.
Generator<CommandRecord> AttackMoveOrder(SimulationWorld& world, PackedCell cell, PointerInput input,
                                         int32_t expectedButton, CommandRecord::EntityList group) {
    // Order returns this sequence for a wrong button too, and it must then yield nothing.
    if (CommandInputMode::ButtonOf(input) != expectedButton) co_return;
    const bool queued = CommandInputMode::Queues(input);
    // Done before the yield, because code after it runs only if the caller resumes the sequence;
    // the mode ends even when just one record is taken.
    if (!queued) CommandInputMode::CancelWorldInputMode(world);
    const GridMap& map = *world.Map();
    const PackedCell clamped = map.ClampCell(cell);
    const std::string_view name =
        CommandInputMode::Assaults(input) ? CommandNames::MoveAndStorm : CommandNames::MoveAndEngage;
    // The record has no single subject: the null stands in that place and the entities travel in
    // the group.
    CommandRecord command = CommandRecord::CreateWithTarget(
        std::string(name), nullptr, CommandTarget::Cell(map, clamped, 0), queued, nullptr, std::move(group));
    co_yield command;
}

} // namespace

Generator<CommandRecord> AttackMoveInputMode::OrderInner(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                         const PointerInput& input) const {
    auto group = std::make_shared<std::vector<std::shared_ptr<SimEntity>>>();
    for (const Subject& subject : subjects_) group->push_back(subject.Entity);
    return AttackMoveOrder(world, cell, input, expectedButton_, std::move(group));
}

Generator<CommandRecord> AttackMoveInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                    const PointerInput& input) {
    // The sequence is made first because OrderInner copies the entities out of subjects_, which is
    // gone once the mode is cancelled.
    Generator<CommandRecord> order = OrderInner(world, cell, pixel, input);
    // Cancelling destroys this mode: nothing of it is used afterwards.
    if (ButtonOf(input) != expectedButton_) CancelWorldInputMode(world);
    return order;
}

AttackMoveInputMode::AttackMoveInputMode(const std::vector<SimEntity*>& selected, int32_t expectedButton)
    : subjects_(SubjectsOf(selected)), expectedButton_(expectedButton) {}

bool AttackMoveInputMode::IsLiving(const SimEntity* entity) noexcept { return entity != nullptr && !entity->IsDead(); }

std::vector<AttackMoveInputMode::Subject> AttackMoveInputMode::SubjectsOf(const std::vector<SimEntity*>& selected) {
    std::vector<Subject> subjects;
    for (SimEntity* entity : selected) {
        if (!IsLiving(entity)) continue;
        // Disabled components are listed as well; SelectionChanged does the enabled test. The
        // component pointer is raw, so the shared pointer beside it keeps the owning entity alive.
        for (ScanMoveSubject& component : entity->All<ScanMoveSubject>())
            subjects.push_back({entity->shared_from_this(), &component});
    }
    return subjects;
}

bool AttackMoveInputMode::RefusesUnexplored(const Subject& subject) {
    return !subject.Component->AllowsUnexploredTarget();
}

void AttackMoveInputMode::SelectionChanged(SimulationWorld& world, const std::vector<SimEntity*>& selected) {
    subjects_ = SubjectsOf(selected);
    // An empty list has no enabled subject either, so clearing the selection also ends the mode.
    const bool anyEnabled = std::any_of(subjects_.begin(), subjects_.end(),
                                        [](const Subject& s) { return s.Component->IsSubjectEnabled(); });
    if (!anyEnabled) CancelWorldInputMode(world);
}

std::optional<std::string> AttackMoveInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                         const PointerInput& input) {
    // Also guards the front() call below, which needs at least one subject.
    if (subjects_.empty()) return std::nullopt;
    const Subject& first = subjects_.front();
    const bool assault = Assaults(input);
    const GridMap* map = world.Map();
    // Comes before the exploration query, so that query is made only for cells on the map.
    if (map == nullptr || !map->Contains(cell)) return first.Component->CursorFor(assault, true);
    // Exploration is judged once, for the owner of the first subject, and the answer is used for
    // all of them.
    const bool explored = IsExploredByOwner(first.Entity.get(), cell);
    const auto refusing = std::find_if(subjects_.begin(), subjects_.end(), RefusesUnexplored);
    // The refusing subject supplies the cursor, not the first one. With three subjects of which
    // only the second refuses, an unexplored cell shows the second's cursor with true, and an
    // explored cell the first's with false.
    if (!explored && refusing != subjects_.end()) return refusing->Component->CursorFor(assault, true);
    return first.Component->CursorFor(assault, false);
}

const TypeInfo& AttackMoveInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AttackMoveInputMode>("AttackMoveInputMode").Base<SelectionCommandInputMode>();
    return info;
}

} // namespace Veltor::Common
