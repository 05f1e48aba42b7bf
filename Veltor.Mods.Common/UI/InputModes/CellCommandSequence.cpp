/*
 * Holds at most one command per pass in an optional slot. StartPass fills the slot, Advance
 * reports whether it is filled, and ResumePass and EndPass empty it, so Current may only be read
 * while Advance is true. A pass never changes the stored arguments, which lets NewPass build a
 * fresh sequence from them.
 */
#include "Veltor.Mods.Common/UI/InputModes/CellCommandSequence.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

CellCommandSequence::CellCommandSequence(SimulationWorld& world, std::shared_ptr<const WorldCall> worldCall,
                                         std::string commandName, PackedCell cell, const PointerInput& input)
    : CellCommandSequence(Passkey{}, world, std::move(worldCall), std::move(commandName), cell, input, State::Created) {
}

CellCommandSequence::CellCommandSequence(Passkey, SimulationWorld& world, std::shared_ptr<const WorldCall> worldCall,
                                         std::string commandName, PackedCell cell, const PointerInput& input,
                                         State state)
    : FirstPassSequence(state), world_(&world), worldCall_(std::move(worldCall)), commandName_(std::move(commandName)),
      cell_(cell), input_(input) {}

void CellCommandSequence::StartPass() {
    // Runs before the button test, so a click with another button still makes this call. A null
    // pointer and an empty function are both skipped, since calling an empty std::function throws.
    if (worldCall_ != nullptr && *worldCall_) (*worldCall_)(*world_);
    if (input_.Buttons != PointerButtons::Left) return;
    const GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("The world has no map to target a cell of.");
    ParticipantObject* local = world_->LocalParticipant();
    if (local == nullptr) throw NullReferenceError("The world has no local participant to command.");
    SimEntity* own = local->ParticipantEntity();
    // A participant without an entity still gives a command, with a null subject.
    std::shared_ptr<SimEntity> subject = own != nullptr ? own->shared_from_this() : nullptr;
    CommandRecord record =
        CommandRecord::CreateWithTarget(commandName_, std::move(subject), CommandTarget::Cell(*map, cell_, 0), false);
    record.SetSilent(true);
    current_.emplace(std::move(record));
}

std::unique_ptr<CellCommandSequence> CellCommandSequence::NewPass() const {
    // The new pass shares the world call and copies the other arguments; its slot starts empty.
    return std::make_unique<CellCommandSequence>(Passkey{}, *world_, worldCall_, commandName_, cell_, input_,
                                                 State::Ready);
}

} // namespace Veltor::Common
