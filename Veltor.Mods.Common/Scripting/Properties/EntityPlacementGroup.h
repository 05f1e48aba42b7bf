/*
 * Declares a view that adds no fields to its base and takes over the base constructors, which is
 * what lets Make build it from a context and an entity.
 */
#pragma once

// Where an entity stands: its cell and its centre position.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class EntityPlacementGroup final : public EntityScriptProperties {
public:
    using EntityScriptProperties::EntityScriptProperties;
    static std::unique_ptr<EntityPlacementGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    PackedCell Cell() const;
    Int3Position CenterPosition() const;
};

} // namespace Veltor::Common
