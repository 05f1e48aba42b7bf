/*
 * Hands out the attack command rule of a component, at most once per pass. Advance asks the
 * component for its state at that moment, and a new pass shares the same component but starts with
 * its own yielded flag.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackRuleSequence.h"

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetRule.h"

namespace Veltor::Common {

AttackRuleSequence::AttackRuleSequence(AttackComponent& component)
    : AttackRuleSequence(Passkey{}, component, State::Created) {}

AttackRuleSequence::AttackRuleSequence(Passkey, AttackComponent& component, State state)
    : FirstPassSequence(state), component_(&component) {}

std::unique_ptr<AttackRuleSequence> AttackRuleSequence::NewPass() const {
    return std::make_unique<AttackRuleSequence>(Passkey{}, *component_, State::Ready);
}

bool AttackRuleSequence::Advance() {
    if (yielded_ || !component_->AcceptsAttackCommands() || component_->IsDisabled() || component_->Weapons().empty())
        return false;
    // Makes the next step return false and so ends the pass; StartPass clears it again.
    yielded_ = true;
    current_ =
        std::make_shared<AttackTargetRule>(*component_, component_->AttackCommandName(), AttackComponent::RulePriority);
    return true;
}

} // namespace Veltor::Common
