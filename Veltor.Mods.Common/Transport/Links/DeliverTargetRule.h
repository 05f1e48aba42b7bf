#pragma once

// The forced carry-to rule of a link carrier: with the force-alt modifier
// held, any place (or an entity or image that is itself something to pick
// up, shown blocked) is accepted; the pointer tells whether the carrier may
// go there.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

class LinkToEntityConfig;

class DeliverTargetRule final : public CommandTargetRule {
public:
    static constexpr int32_t DeliverPriority = 6;

    // The configuration must outlive the rule.
    explicit DeliverTargetRule(const LinkToEntityConfig& config);

    bool TargetsTerrain() const override { return true; }
    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;

private:
    const LinkToEntityConfig* config_;
};

} // namespace Veltor::Common
