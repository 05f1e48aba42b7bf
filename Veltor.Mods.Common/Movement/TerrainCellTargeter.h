#pragma once

// The targeter of a command that sends its entity to a terrain cell by other
// means than walking. Like the ground move targeter it accepts terrain also
// off the map, with the blocked cursor; a new order is only shown as possible
// while the entity is already relocating or one of the source's gating
// components runs, and the entity could enter the cell.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class TerrainCellCommandSource;

class TerrainCellTargeter final : public CommandTargetRule {
public:
    static constexpr int32_t TargeterPriority = 4;

    // The source must outlive the targeter.
    TerrainCellTargeter(const SimEntity& entity, const TerrainCellCommandSource& source);

    // One new targeter unless the source is disabled.
    static std::vector<std::shared_ptr<CommandTargetRule>> ListFor(const SimEntity& entity,
                                                                   const TerrainCellCommandSource& source);

    bool Blocked() const noexcept { return blocked_; }
    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;
    static bool EntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers);

private:
    const TerrainCellCommandSource& source_;
    bool blocked_;
};

} // namespace Veltor::Common
