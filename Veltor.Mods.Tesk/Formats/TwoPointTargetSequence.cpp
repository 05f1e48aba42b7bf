/*
 * Picks one of the owner's two points at the start of a pass and holds it as a target in current_.
 * The owner is not owned here and must outlive the passes.
 */
#include "Veltor.Mods.Tesk/Formats/TwoPointTargetSequence.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

TwoPointTargetSequence::TwoPointTargetSequence(const TwoPointTargetState* owner)
    : TwoPointTargetSequence(Passkey{}, owner, State::Created) {}

TwoPointTargetSequence::TwoPointTargetSequence(Passkey, const TwoPointTargetState* owner, State state)
    : FirstPassSequence(state), owner_(owner) {}

Int3Position TwoPointTargetSequence::ChosenPoint(const TwoPointTargetState& state) noexcept {
    // With Limit 5 the half is 2: counters 0 and 1 give Second, 2 and up First. With Limit 0 or 1,
    // counter 0 already gives First.
    return state.Counter < state.Limit / 2 ? state.Second : state.First;
}

void TwoPointTargetSequence::StartPass() {
    if (owner_ == nullptr) throw NullReferenceError("The target sequence has no owner to read its points from.");
    current_.emplace(CommandTarget::Position(ChosenPoint(*owner_)));
}

std::unique_ptr<TwoPointTargetSequence> TwoPointTargetSequence::NewPass() const {
    return std::make_unique<TwoPointTargetSequence>(Passkey{}, owner_, State::Ready);
}

} // namespace Veltor::Tesk
