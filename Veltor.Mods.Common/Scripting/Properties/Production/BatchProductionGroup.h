#pragma once

// A producing entity told by scripts to build a list of types on one of its
// idle queues, as its owner's production commands would, with a script
// function called once all of them are out.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ScriptValue;
}

namespace Veltor::Common {

class ProducibleConfig;
class ProductionQueue;
class ScriptEventHooks;

class BatchProductionGroup final : public EntityScriptProperties {
public:
    // ScriptError for an entity without script hooks.
    BatchProductionGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<BatchProductionGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Orders one of each type, in order, on the first queue that builds all
    // of them and holds nothing; false, ordering nothing, when there is none,
    // when the list is empty, or while the entity has production callbacks
    // of its own. The callback (when a function) gets the produced entities
    // still alive once as many came out as were ordered; an owner change
    // before then drops it. ScriptError, ordering nothing, for a type the
    // rules do not define or cannot build.
    bool BuildTypes(const std::vector<std::string>& types, const ScriptValue& callback);
    // Production callbacks, or a queue that builds the type and holds
    // anything.
    bool IsBuilding(const std::string& type) const;
    const ProducibleConfig& BuildableSettingsOf(const std::string& type) const;

private:
    std::vector<ProductionQueue*> queues_;
    ScriptEventHooks* hooks_;
};

} // namespace Veltor::Common
