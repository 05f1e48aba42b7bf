#pragma once

// The terrain targeter of the line-laying command: a cell on the map under
// the pointer, taken with the first modifier bit held. A target it looks at
// sets its cursor and its queued flag; it accepts only with that bit.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class CellCommandTargeter final : public CommandTargetRule {
public:
    static constexpr int32_t TargeterPriority = 4;
    // The modifier bit the line command is laid with.
    static constexpr int32_t LayModifier = ForceModifier;

    // The map must outlive the targeter.
    CellCommandTargeter(std::string commandName, std::string cursor, const GridMap& map);

    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;

private:
    const GridMap& map_;
};

} // namespace Veltor::Common
