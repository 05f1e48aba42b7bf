#pragma once

// What a component that sends its entity to a terrain cell by means other
// than walking (a jump, a relocation) tells its targeter: its command, its
// cursors, its movement class and the conditional components that must run
// for a new order to be taken.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityAction;
}

namespace Veltor::Common {

class TerrainMovementRules;
class TwoConditionComponent;

class TerrainCellCommandSource {
public:
    virtual ~TerrainCellCommandSource() = default;

    virtual bool IsSourceDisabled() const = 0;
    virtual std::string_view TerrainCommandName() const = 0;
    virtual bool ForceModifierRequired() const = 0;
    virtual const std::string& MoveCursor() const = 0;
    virtual const std::string& BlockedCursor() const = 0;
    // The cursor configured for the cell's terrain type; null for none.
    virtual const std::string* TerrainCursor(PackedCell cell) const = 0;
    virtual TerrainMovementRules& CellRules() const = 0;
    // Whether the action is one of the component's own relocations.
    virtual bool IsRelocationAction(const EntityAction& action) const = 0;
    virtual std::vector<const TwoConditionComponent*> GatingComponents() const = 0;
};

} // namespace Veltor::Common
