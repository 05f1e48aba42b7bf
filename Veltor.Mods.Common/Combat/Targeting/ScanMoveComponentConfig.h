#pragma once

// The settings of an entity's scan move: the notification of its two
// commands, the cursors of the attack-move input mode over the map (plain
// and with the force-move modifier, each with a blocked form), the colour of
// the move's target line, and whether a target in terrain the owner has not
// explored is accepted.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ScanMoveComponentConfig final : public ComponentConfig {
public:
    // The attack commands' notification, so that both orders sound alike.
    std::string CommandNotification{"Attack"};
    std::string ScanMoveCursor{"attack-move"};
    std::string ScanMoveBlockedCursor{"attack-move-blocked"};
    std::string ModifiedScanMoveCursor{"assault-move"};
    std::string ModifiedScanMoveBlockedCursor{"assault-move-blocked"};
    ArgbColor OrderLineColour{0xFFFF4500};
    bool AllowUnexploredTarget = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
