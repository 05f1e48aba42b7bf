#pragma once

// The move targeter of a TransformToMove: cells only (with the force
// modifier when the configuration asks for it); the blocked cursor shows
// off the map, while no transformation can start, or over an unexplored
// cell the entity may not move into.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

class TransformToMove;

class TransformMoveTargeter final : public CommandTargetRule {
public:
    // The component must outlive the targeter.
    explicit TransformMoveTargeter(const TransformToMove& component);

    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;

private:
    const TransformToMove* component_;
};

} // namespace Veltor::Common
