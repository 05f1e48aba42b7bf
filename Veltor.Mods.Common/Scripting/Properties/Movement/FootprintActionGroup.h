#pragma once

// Scripts queue an entity's footprint step (deploying, packing up) without
// its footprint test.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class FootprintActionComponent;

class FootprintActionGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a footprint step.
    FootprintActionGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<FootprintActionGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Issue();

private:
    FootprintActionComponent* step_;
};

} // namespace Veltor::Common
