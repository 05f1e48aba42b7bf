/*
 * Turns a left click on an entity allied to the local participant into commands, and picks the
 * cursor by the same test. CommandsAt does the work: it finds the allied entity under the pointer,
 * then builds at most two records, one for the participant's entity and one for the clicked
 * entity. Order lets ClickCommandSelectMode choose between that list and a selection, while
 * CursorAt builds the list only to see whether it is empty. The mode has no fields of its own, so
 * a click depends only on the world and the input.
 */
#include "Veltor.Mods.Common/UI/InputModes/AlliedClickCommandMode.h"

#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Orders/CommandPairComponent.h"
#include "Veltor.Mods.Common/UI/InputModes/ClickCommandSelectMode.h"
#include "Veltor.Mods.Common/UI/InputModes/EntityClickCommandMode.h"
#include "Veltor.Mods.Common/World/WorldScreenIndex.h"

#include <utility>

namespace Veltor::Common {

namespace {

// The list is taken by value so that it lives in the coroutine frame and outlasts the caller's
// temporary. Records are moved out as they are yielded, so the sequence can be walked once.
Generator<CommandRecord> YieldAlliedCommands(std::vector<CommandRecord> commands) {
    for (CommandRecord& command : commands) co_yield std::move(command);
}

SimEntity* AlliedUnderPointer(const SimulationWorld& world, const PointerInput& input) {
    const EntityIndex* index = WorldScreenIndex(world);
    if (index == nullptr) throw NullReferenceError("No presenter shows the world the input mode works on.");
    const ParticipantObject* local = world.LocalParticipant();
    // A world without a local participant, or a participant without an entity, counts as no hit,
    // not as an error.
    const SimEntity* localEntity = local == nullptr ? nullptr : local->ParticipantEntity();
    if (localEntity == nullptr) return nullptr;
    for (const EntityPolygonEntry& entry : index->ShapesAtScreen(input)) {
        SimEntity* entity = entry.Entity;
        // Ownerless entities are skipped here, which is why CommandsAt can use Owner() of the
        // result without a null test.
        if (entity == nullptr || entity->Owner() == nullptr) continue;
        if (AppearsAlliedTo(*entity, *localEntity) && !world.HiddenFromViewer(*entity)) return entity;
    }
    return nullptr;
}

} // namespace

std::vector<CommandRecord> AlliedClickCommandMode::CommandsAt(SimulationWorld& world, const PointerInput& input) {
    std::vector<CommandRecord> commands;
    if (input.Buttons != PointerButtons::Left) return commands;
    SimEntity* entity = AlliedUnderPointer(world, input);
    // A participant that has lost takes no part any more.
    if (entity == nullptr || entity->Owner()->Outcome() == 1) return commands;
    // Not null at this point: AlliedUnderPointer finds an entity only when the local participant
    // and its entity exist.
    const ParticipantObject* local = world.LocalParticipant();
    const CommandTarget target = CommandTarget::Entity(entity->shared_from_this());
    if (entity->Descriptor() != nullptr && entity->Descriptor()->HasConfig<AlliedClickTargetConfig>()) {
        SimEntity* participantEntity = local->ParticipantEntity();
        // The last argument is the queued flag, so Shift does not queue this record, unlike the
        // pair commands below.
        commands.push_back(CommandRecord::CreateWithTarget(std::string(TargetCommandName),
                                                           participantEntity->shared_from_this(), target, false));
    }
    // An ally's entity gets at most the record above; the pair commands go only to the local
    // participant's own entities.
    if (entity->Owner() != local) return commands;
    const bool queued = Queues(input);
    std::optional<CommandRecord> paired;
    // An entity with both components gives only the first command. This also runs for cursor
    // queries, because CursorAt builds the same list.
    if (const auto* first = entity->GetOrDefault<FirstCommandPairComponent>()) {
        paired =
            CommandRecord::CreateWithTarget(std::string(FirstCommandName), entity->shared_from_this(), target, queued);
        paired->SetExtraData(first->IssueFirst(*entity));
    } else if (const auto* second = entity->GetOrDefault<SecondCommandPairComponent>()) {
        paired =
            CommandRecord::CreateWithTarget(std::string(SecondCommandName), entity->shared_from_this(), target, queued);
        paired->SetExtraData(second->IssueSecond(*entity));
    }
    if (paired) commands.push_back(std::move(*paired));
    return commands;
}

Generator<CommandRecord> AlliedClickCommandMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                       const PointerInput& input) {
    if (!IsModeClick(input)) return CommandInputMode::Order(world, cell, pixel, input);
    if (input.Buttons == PointerButtons::Right) {
        // Cancelling destroys this mode: nothing of it is used afterwards.
        CancelWorldInputMode(world);
        return CommandInputMode::Order(world, cell, pixel, input);
    }
    // The parameter is a vector, so the commands and the answer of ClickOrSelect are settled
    // before Order returns, and the returned sequence reads neither the mode nor the world.
    return YieldAlliedCommands(
        ClickCommandSelectMode::ClickOrSelect(world, pixel, input, YieldAlliedCommands(CommandsAt(world, input))));
}

std::optional<std::string> AlliedClickCommandMode::CursorAt(SimulationWorld& world, PackedCell, Int2Pair,
                                                            const PointerInput& input) {
    // CommandsAt gives nothing for any button but the left, so a hover is judged as if the left
    // button were pressed. The other fields of the input stay as they are.
    PointerInput primary = input;
    primary.Buttons = PointerButtons::Left;
    return std::string(CommandsAt(world, primary).empty() ? BlockedCursor : CommandCursor);
}

void AlliedClickCommandMode::Tick(SimulationWorld& world) { EntityClickCommandMode::EndWithLocalGame(world); }

const TypeInfo& AlliedClickCommandMode::StaticType() {
    // A function-local static, so the type is described once, on the first call.
    static const TypeInfo& info =
        TypeInfo::Describe<AlliedClickCommandMode>("AlliedClickCommandMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
