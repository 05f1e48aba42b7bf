#pragma once

// The target rule of the jump command: any point of terrain inside the map,
// queued with the queue modifier. It stands above the plain move, so that a
// jumper pointed at the ground jumps there.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

class JumpCellRule final : public Common::CommandTargetRule {
public:
    static constexpr int32_t RulePriority = 5;
    static constexpr std::string_view Cursor = "jump";

    JumpCellRule();

    bool TargetsEntities() const override { return false; }
    bool TargetsTerrain() const override { return true; }
    // NullReferenceError for a world without a map.
    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;
};

} // namespace Veltor::Yarv2
