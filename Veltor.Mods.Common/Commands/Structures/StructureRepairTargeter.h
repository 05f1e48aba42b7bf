#pragma once

// The target rule of the structure repair command: enemy and allied
// structures pass its relation stage; the structure's state and the
// modifiers decide (see CanTargetEntity). A structure that qualifies but
// cannot be repaired now is offered with the blocked cursor, and the
// command is refused when it arrives.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

class StructureRepairCommandComponentConfig;

class StructureRepairTargeter final : public CommandTargetRule {
public:
    static constexpr int32_t RulePriority = 6;

    // The configuration must outlive the targeter.
    explicit StructureRepairTargeter(const StructureRepairCommandComponentConfig& config);

protected:
    // Force-move: never. A linked structure: with force-attack any state but
    // undamaged (blocked), without it only a destroyed one; then blocked
    // while a repair is under way or the structure blocks repairs. A
    // segment: a destroyed one, or with force-attack or when its
    // configuration does not require force any state but undamaged
    // (blocked); then blocked while it is below its total.
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity&, const FrozenImage&, int32_t, std::string&) override { return false; }

private:
    const StructureRepairCommandComponentConfig* config_;
};

} // namespace Veltor::Common
