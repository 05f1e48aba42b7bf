#pragma once

// The targeter of a ground mover's move command: whether the input layer may
// order a move onto a target with the given modifier bits, and the cursor it
// shows there. A fresh one is made for every listing; whether the entity's
// command restrictions allow moves is taken then.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class CommandTarget;
class SimEntity;
}

namespace Veltor::Common {

class GroundMover;

class GroundMoveTargeter final : public CommandTargetRule {
public:
    static constexpr int32_t TargeterPriority = 4;

    // entity may be null (a mover not yet on its entity): nothing restricts it.
    GroundMoveTargeter(const SimEntity* entity, const GroundMover& mover);

    const GroundMover& Mover() const noexcept { return mover_; }
    // The entity's restrictions denied moves when the targeter was made.
    bool Blocked() const noexcept { return blocked_; }

    // Terrain only (also off the map, with the blocked cursor), and with the
    // force modifier while the mover needs it; the queued flag follows the
    // queue modifier of every terrain target looked at.
    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;
    // None when the command refuses the target (not terrain, or the
    // force-move modifier is needed and missing).
    std::optional<std::string> CursorFor(const CommandTarget& target, int32_t modifiers) const;
    // Whether an order onto this target takes the click from the selection.
    static bool EntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers);

private:
    const GroundMover& mover_;
    bool blocked_;
};

} // namespace Veltor::Common
