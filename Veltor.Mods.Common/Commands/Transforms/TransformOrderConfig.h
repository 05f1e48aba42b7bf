#pragma once

// What the components share whose orders wait behind the entity's change of
// form (boarding a transport, the orders of other components).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Common {

class TransformOrderConfig : public ConditionalComponentConfig {
public:
    std::string EntryCursor{"enter"};
    std::string EntryBlockedCursor{"enter-blocked"};
    std::string Voice{"Action"};
    ArgbColor LineColour{0xFF008000u};
    bool RequiresForceModifier = false;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    TransformOrderConfig() = default;
};

} // namespace Veltor::Common
