#pragma once

// A producing entity ordered by scripts to turn out one entity: the order
// waits in the entity's chain, trying the entity's producers once a tick,
// until one of them takes it.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class ProductionExitSpawner;

class ProductionOrderGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without producers.
    ProductionOrderGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ProductionOrderGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The faction, when given, replaces the producer's; the production
    // type, when given, replaces the first queue type of the entity type
    // (empty: any producer). ScriptError, queueing nothing, for a type the
    // rules do not define or cannot build.
    void QueueProductionOrder(const std::string& type, const std::optional<std::string>& faction,
                              const std::optional<std::string>& productionType);

private:
    std::vector<ProductionExitSpawner*> producers_;
};

} // namespace Veltor::Common
