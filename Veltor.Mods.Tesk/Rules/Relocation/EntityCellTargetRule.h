#pragma once

// The rule an entity with a cell relocation offers the input modes for the
// relocation itself: it is aimed at terrain only, accepts a cell target
// within the configured radius of where the subject stands (any cell with
// a radius of 0), and shows the shared ability pointer. It keeps the one
// value of the configuration it needs, the radius.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>

namespace Veltor::Tesk {

class EntityCellTargetRule final : public Common::CommandTargetRule {
public:
    static constexpr int32_t RulePriority = 7;

    explicit EntityCellTargetRule(int32_t radius);

    int32_t Radius() const noexcept { return radius_; }

    bool TargetsEntities() const override { return false; }
    bool TargetsTerrain() const override { return true; }
    // Queued from the modifiers; the pointer is the rule's own.
    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;

private:
    int32_t radius_;
};

} // namespace Veltor::Tesk
