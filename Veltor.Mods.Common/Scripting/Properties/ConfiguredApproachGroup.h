#pragma once

// The mending an entity's first mend component is set up for, ordered at a
// target by a script.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class MendCommand;

class ConfiguredApproachGroup final : public EntityScriptProperties {
public:
    ConfiguredApproachGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ConfiguredApproachGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Nothing without a mend component. ArgumentNullError for a nil target.
    void ApproachWithFirstConfig(SimEntity* target);

private:
    std::vector<const MendCommand*> menders_;
};

} // namespace Veltor::Common
