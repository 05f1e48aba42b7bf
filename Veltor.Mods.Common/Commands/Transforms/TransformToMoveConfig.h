#pragma once

// An entity that must change form before it moves or enters a host (a
// structure that packs up first): a move to a cell, or an enter order on a
// non-hostile entity of one of EnterKinds, waits behind the entity's
// footprint action and is carried out once the change is done.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TransformToMoveConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view EnterCommand = "Enter";
    static constexpr int32_t EnterPriority = 5;
    static constexpr int32_t MovePriority = 4;

    std::set<std::string> EnterKinds;
    std::string Voice{"Action"};
    std::string MoveCursor{"move"};
    std::string MoveBlockedCursor{"move-blocked"};
    std::string EntryCursor{"enter"};
    std::string EntryBlockedCursor{"enter-blocked"};
    bool MoveIntoUnexplored = true;
    // Enter orders and the move targeter need the force modifier.
    bool RequiresForceModifier = false;
    ArgbColor LineColour{0xFF008000u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
