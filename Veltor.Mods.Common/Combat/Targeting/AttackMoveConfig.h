#pragma once

// The rules of an entity's attack-move: the cursors the attack-move input
// mode shows over the map (normal and assault, each with a blocked form),
// whether the entity may be sent into terrain its owner has not explored,
// the colour of its target lines, and the state flags the order holds while
// it runs (engaging, storming; empty for none).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Common {

class AttackMoveConfig : public ConditionalComponentConfig {
public:
    std::string Cursor{"attack-move"};
    std::string BlockedCursor{"attack-move-blocked"};
    std::string AssaultCursor{"assault-move"};
    std::string AssaultBlockedCursor{"assault-move-blocked"};
    bool MoveIntoUnexplored = true;
    ArgbColor TargetLineColour{0xFFFF4500};
    std::string EngageFlag;
    std::string StormFlag;

    const std::string& CursorFor(bool assault, bool blocked) const noexcept {
        if (assault) return blocked ? AssaultBlockedCursor : AssaultCursor;
        return blocked ? BlockedCursor : Cursor;
    }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
