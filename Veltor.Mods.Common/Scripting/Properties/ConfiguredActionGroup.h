#pragma once

// The entry an entity's first configured issuer is set up for (into the
// target, with the configured effect), ordered by a script.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class ConfiguredActionIssuer;

class ConfiguredActionGroup final : public EntityScriptProperties {
public:
    ConfiguredActionGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ConfiguredActionGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Nothing without an issuer. ArgumentNullError for a nil target.
    void IssueConfiguredAction(SimEntity* target);

private:
    std::vector<const ConfiguredActionIssuer*> issuers_;
};

} // namespace Veltor::Common
