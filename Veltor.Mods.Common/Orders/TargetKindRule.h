#pragma once

// A target rule that accepts an entity whose current target kinds share one
// with the rule's set, or a frozen image whose recorded kinds do (after the
// relation test of every rule). An empty set accepts nothing.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

class TargetKindRule final : public CommandTargetRule {
public:
    TargetKindRule(TargetTypeSet targetKinds, std::string commandName, int32_t priority, std::string cursor,
                   bool targetsEnemies, bool targetsAllies)
        : CommandTargetRule(std::move(commandName), priority, std::move(cursor), targetsEnemies, targetsAllies),
          targetKinds_(targetKinds) {}

    TargetTypeSet TargetKinds() const noexcept { return targetKinds_; }

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                              std::string& pointer) override;

private:
    TargetTypeSet targetKinds_;
};

} // namespace Veltor::Common
