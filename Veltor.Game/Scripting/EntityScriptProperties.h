#pragma once

// The base of the rules' entity binding classes: each derived class is
// described with a public constructor (ScriptContext&, SimEntity&), its
// script members, the component types it needs (RequiresComponentMarker)
// and, when its members stay usable on a destroyed entity,
// UsableWhenDestroyedMarker.

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

class ScriptContext;
class SimEntity;

class EntityScriptProperties : public Object {
public:
    EntityScriptProperties(ScriptContext& context, SimEntity& self) : context_(&context), self_(&self) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    ScriptContext& Context() const noexcept { return *context_; }
    SimEntity& Self() const noexcept { return *self_; }

private:
    ScriptContext* context_;
    SimEntity* self_;
};

} // namespace Veltor
