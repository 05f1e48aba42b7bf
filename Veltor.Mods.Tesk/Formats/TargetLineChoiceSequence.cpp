/*
 * Builds the line when a pass starts and holds it in current_, which Advance tests and Current
 * dereferences. The owner is only pointed to, so it must outlive the sequence and its passes.
 */
#include "Veltor.Mods.Tesk/Formats/TargetLineChoiceSequence.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

TargetLineChoiceSequence::TargetLineChoiceSequence(const TargetLineChoiceState* owner)
    : TargetLineChoiceSequence(Passkey{}, owner, State::Created) {}

TargetLineChoiceSequence::TargetLineChoiceSequence(Passkey, const TargetLineChoiceState* owner, State state)
    : FirstPassSequence(state), owner_(owner) {}

void TargetLineChoiceSequence::StartPass() {
    if (owner_ == nullptr) throw NullReferenceError("The target line sequence has no owner to read its targets from.");
    // Leaving current_ empty makes Advance return false, so the pass yields nothing.
    if (!owner_->Enabled) return;
    const CommandTarget& target = owner_->UseSecond ? owner_->Second : owner_->First;
    current_.emplace(Common::TargetLineNode{target, ArgbColor(static_cast<uint32_t>(owner_->Colour)), nullptr});
}

std::unique_ptr<TargetLineChoiceSequence> TargetLineChoiceSequence::NewPass() const {
    return std::make_unique<TargetLineChoiceSequence>(Passkey{}, owner_, State::Ready);
}

} // namespace Veltor::Tesk
