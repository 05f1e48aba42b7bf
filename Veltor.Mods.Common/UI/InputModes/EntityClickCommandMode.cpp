/*
 * Finds the entity a click is meant for and wraps it in one command. Order filters the events and
 * hands a primary click to CommandsFor, which asks the hit source and tests the candidates with
 * IsOwnSuitableEntity. CommandsFor changes nothing in the world, so subclasses can also call it to
 * choose a cursor.
 */
#include "Veltor.Mods.Common/UI/InputModes/EntityClickCommandMode.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

EntityClickCommandMode::EntityClickCommandMode(std::string commandName, HitSource hits)
    : commandName_(std::move(commandName)), hits_(std::move(hits)) {
    if (commandName_.empty()) throw ArgumentError("An entity click mode needs a command name.", "commandName");
    if (!hits_) throw ArgumentNullError("hits");
}

// The input is taken by value because a coroutine may be walked after the caller's input is gone.
// The world and the mode itself are only referred to and must outlive the walk.
Generator<CommandRecord> EntityClickCommandMode::CommandsFor(SimulationWorld& world, PackedCell, Int2Pair,
                                                             PointerInput input) const {
    if (input.Buttons != PointerButtons::Left) co_return;
    for (SimEntity* entity : hits_(world, input)) {
        if (entity == nullptr || !IsOwnSuitableEntity(world, *entity)) continue;
        co_yield CommandRecord::CreateBasic(commandName_, entity->shared_from_this(), false);
        // Stops at the first match: with hits null, foreign, own, own, only the third gives a
        // command.
        co_return;
    }
}

Generator<CommandRecord> EntityClickCommandMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                       const PointerInput& input) {
    if (!IsModeClick(input)) return CommandInputMode::Order(world, cell, pixel, input);
    if (input.Buttons == PointerButtons::Right) {
        // Cancelling destroys this mode: nothing of it is used afterwards.
        CancelWorldInputMode(world);
        return CommandInputMode::Order(world, cell, pixel, input);
    }
    return CommandsFor(world, cell, pixel, input);
}

void EntityClickCommandMode::EndWithLocalGame(SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    // An outcome of 0 keeps the mode running; a world without a local participant does too.
    if (local != nullptr && local->Outcome() != 0) CancelWorldInputMode(world);
}

bool EntityClickCommandMode::IsOwnSuitableEntity(const SimulationWorld& world, const SimEntity& entity) const {
    // The null test matters when there is no local participant: an ownerless entity would
    // otherwise compare equal to it.
    return entity.Owner() != nullptr && entity.Owner() == world.LocalParticipant() && HasSuitableComponent(entity);
}

const TypeInfo& EntityClickCommandMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EntityClickCommandMode>("EntityClickCommandMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
