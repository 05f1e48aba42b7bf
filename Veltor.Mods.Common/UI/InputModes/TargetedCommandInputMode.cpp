/*
 * Turns clicks into a command for a stored group of entities. Order hands copies of the group and
 * the command name to a coroutine, which picks the target and yields at most one command.
 * SelectionChanged rebuilds the group, and CursorAt reads it to show whether a click would count.
 * Cancelling the world's input mode destroys this object, so wherever that happens the members
 * must not be touched afterwards.
 */
#include "Veltor.Mods.Common/UI/InputModes/TargetedCommandInputMode.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Orders/EntityTargetCommandConfig.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// The name, input and subjects are taken by value so that they live in the coroutine's frame and
// outlast the mode. The world is held by reference and must exist until the walk ends.
Generator<CommandRecord> TargetedCommandOrder(SimulationWorld& world, PointerInput input, std::string name,
                                              TargetedCommandInputMode::Subjects subjects) {
    const std::vector<SimEntity*> under = CommandInputMode::SelectableUnderPointer(world, input);
    // A click on no entity yields nothing and leaves the mode active as far as this coroutine is
    // concerned.
    if (under.empty()) co_return;
    SimEntity* target = under.front();
    const bool queued = CommandInputMode::Queues(input);
    // This may destroy the mode that made the coroutine; from here on only the coroutine's own
    // copies are used.
    if (!queued) CommandInputMode::CancelWorldInputMode(world);
    // With subjects A, B and C and a click on B, the receivers are A and C. The shared pointers
    // keep them alive for as long as the command holds the list.
    auto receivers = std::make_shared<std::vector<std::shared_ptr<SimEntity>>>();
    for (const std::shared_ptr<SimEntity>& subject : subjects)
        if (subject.get() != target) receivers->push_back(subject);
    co_yield CommandRecord::CreateWithTarget(
        std::move(name), nullptr, CommandTarget::Entity(target->shared_from_this()), queued, std::move(receivers));
}

} // namespace

TargetedCommandInputMode::TargetedCommandInputMode(Subjects subjects, std::string commandName, std::string cursor,
                                                   int32_t issuingButton)
    : subjects_(std::move(subjects)), commandName_(std::move(commandName)), cursor_(std::move(cursor)),
      issuingButton_(issuingButton) {}

Generator<CommandRecord> TargetedCommandInputMode::Order(SimulationWorld& world, PackedCell, Int2Pair,
                                                         const PointerInput& input) {
    // The order is created before the cancel below because its arguments are copied from the
    // members at this call.
    Generator<CommandRecord> order = TargetedCommandOrder(world, input, commandName_, subjects_);
    // Cancelling destroys this mode: nothing of it is used afterwards.
    if (ButtonOf(input) != issuingButton_) CancelWorldInputMode(world);
    return order;
}

bool TargetedCommandInputMode::TakesCommand(const SimEntity& entity) {
    return entity.Descriptor() != nullptr && entity.Descriptor()->HasConfig<EntityTargetCommandConfig>();
}

bool TargetedCommandInputMode::Moves(const SimEntity& entity) {
    return entity.Descriptor() != nullptr && entity.Descriptor()->HasConfig<MoverConfig>();
}

// The old group is dropped completely and rebuilt, with shared pointers that keep the entities
// alive while they are subjects.
void TargetedCommandInputMode::SelectionChanged(SimulationWorld& world, const std::vector<SimEntity*>& selected) {
    subjects_.clear();
    for (SimEntity* entity : selected)
        if (entity != nullptr && !entity->IsDead() && TakesCommand(*entity))
            subjects_.push_back(entity->shared_from_this());
    const bool anyMoves =
        std::any_of(subjects_.begin(), subjects_.end(), [](const std::shared_ptr<SimEntity>& e) { return Moves(*e); });
    // An empty group has no mover either, so it ends the mode too. This stays the last statement
    // because the mode may be gone after it.
    if (!anyMoves) CancelWorldInputMode(world);
}

std::optional<std::string> TargetedCommandInputMode::CursorAt(SimulationWorld& world, PackedCell, Int2Pair,
                                                              const PointerInput& input) {
    if (subjects_.empty()) return std::nullopt;
    const bool multiple = subjects_.size() > 1;
    // With two or more subjects the first entity under the pointer is enough. With a single
    // subject that entity itself does not count, and the search goes on to the others under the
    // pointer.
    for (SimEntity* entity : SelectableUnderPointer(world, input))
        if (multiple || entity != subjects_.front().get()) return cursor_;
    return std::string(BlockedCursor);
}

const TypeInfo& TargetedCommandInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TargetedCommandInputMode>("TargetedCommandInputMode").Base<SelectionCommandInputMode>();
    return info;
}

} // namespace Veltor::Common
