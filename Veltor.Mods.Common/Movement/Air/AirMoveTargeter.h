#pragma once

// The targeter of a flyer's order onto terrain: a move, or with the forcing
// modifier (when the kind lands on it and the cell takes the flyer) a
// landing. The order it issues is the one its last accepted target asked
// for.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AirMover;

class AirMoveTargeter final : public CommandTargetRule {
public:
    static constexpr int32_t MovePriority = 4;

    explicit AirMoveTargeter(const AirMover& mover);

    // Terrain only, and with the forcing modifier while the mover needs it.
    // The cursor is the blocked one off the map, while the entity's command
    // restrictions deny moves, and over a cell the owner has not explored
    // when the kind may not fly there. Each call decides afresh between a
    // move and a landing, and names the command accordingly.
    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;
    // Whether an order onto this target takes the click from the selection.
    static bool EntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers);
    bool Lands() const noexcept { return lands_; }

private:
    static std::string_view MoveCommand() noexcept;

    const AirMover& mover_;
    bool lands_ = false;
};

} // namespace Veltor::Common
