#pragma once

// The engage command's target rule: a target whose reactor the engager's
// reactor may engage shows the target pointer, or the above-threshold
// pointer while the engagement would damage it instead of taking it over.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

class EngageRule;

class EngageTargetRule final : public CommandTargetRule {
public:
    // The rule component must outlive the target rule.
    explicit EngageTargetRule(const EngageRule& rule);

    const EngageRule& Rule() const noexcept { return *rule_; }

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                              std::string& pointer) override;

private:
    // The pointer for an engageable target with these hit points.
    const std::string& PointerFor(const ParticipantObject* owner, int32_t hitPoints, int32_t maximum) const;

    const EngageRule* rule_;
};

} // namespace Veltor::Common
