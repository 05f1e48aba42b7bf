#pragma once

// The targeter of a ground mover's move command: whether the input layer may
// order a move onto a target with the given modifier bits, and the cursor it
// shows there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class CommandTarget;
}

namespace Veltor::Common {

class GroundMover;

class GroundMoveTargeter {
public:
    static constexpr int32_t Priority = 5;

    explicit GroundMoveTargeter(const GroundMover& mover) noexcept : mover_(mover) {}

    std::string_view CommandName() const noexcept;
    // None when the command refuses the target (not terrain, or the
    // force-move modifier is needed and missing).
    std::optional<std::string> CursorFor(const CommandTarget& target, int32_t modifiers) const;
    bool CanTarget(const CommandTarget& target, int32_t modifiers) const { return CursorFor(target, modifiers).has_value(); }

private:
    const GroundMover& mover_;
};

} // namespace Veltor::Common
