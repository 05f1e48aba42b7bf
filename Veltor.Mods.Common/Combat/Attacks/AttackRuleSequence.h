#pragma once

// The command rules of an attack component, lazily: one AttackTargetRule
// with the plain attack command and priority 6, yielded when the component
// is enabled and has weapons at the time of the first step, nothing
// otherwise. Enumerated as a FirstPassSequence: every pass starts afresh
// and asks again; Reset is not supported. The component must outlive it.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <memory>

namespace Veltor::Common {

class AttackComponent;
class CommandTargetRule;

class AttackRuleSequence : public FirstPassSequence<AttackRuleSequence> {
    struct Passkey {};

public:
    explicit AttackRuleSequence(AttackComponent& component);
    AttackRuleSequence(Passkey, AttackComponent& component, State state);

    const std::shared_ptr<CommandTargetRule>& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<AttackRuleSequence>;

    void StartPass() { yielded_ = false; }
    void ResumePass() {}
    bool Advance();
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<AttackRuleSequence> NewPass() const;

    AttackComponent* component_;
    std::shared_ptr<CommandTargetRule> current_;
    bool yielded_ = false;
};

} // namespace Veltor::Common
