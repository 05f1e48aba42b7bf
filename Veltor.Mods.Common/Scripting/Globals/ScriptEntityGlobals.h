#pragma once

// The global table through which map scripts create entities from a type
// name and a table of inits, and ask the rules about an entity type: its
// build time in a production queue, its cost and the name it is described
// by. Every init is built and converted before the world is asked for the
// entity, so a failing call leaves nothing behind. Game thread only.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class EntityDescriptor;
class EntityInit;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ScriptEntityGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptEntityGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptEntityGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The init a key ("Type" or "Type@instance") and a script value make:
    // a fields init filled from a table (its entries by field name), or the
    // first one-value way of making the class that the value converts to:
    // its one-parameter constructors in listed order, then its initialise
    // operations (EntityInit::InitializeOperation) applied to an empty init,
    // nearest class first. An enumeration argument also takes a number.
    // Only registered init classes are made. ScriptError for an unknown
    // class or entry, or for a value no way takes (listing the types taken).
    std::shared_ptr<EntityInit> CreateInitValue(const std::string& key, const ScriptValue& value);
    // A new entity of the type with the table's inits (walked in the order
    // every peer shares); added to the world at the end of the frame when
    // asked. ScriptError without an owner init, for an unknown type, or for
    // two keys that name the same init.
    ScriptValue Create(const std::string& typeName, bool addToWorld, const ScriptValue& inits);
    // Ticks to build the type in the named queue type (or in the first
    // queue of the rules that builds it): 0 for a type that is not built.
    int32_t BuildTime(const std::string& typeName, const std::optional<std::string>& queueType);
    // The name the type's first viewer-name configuration gives it; nil
    // without one.
    ScriptValue DescribingValue(const std::string& typeName);
    // The cost of the type's price configuration; ScriptError without one.
    int32_t Cost(const std::string& typeName);

    // The descriptor the world creates entities of the type from (looked up
    // by its lower-case name); the unknown-type ScriptError naming the type
    // without one. Shared by the tables that create entities.
    static const EntityDescriptor& RequireDescriptor(const SimulationWorld& world, const std::string& typeName);

private:
    const EntityDescriptor& DescriptorNamed(const std::string& typeName) const;
};

} // namespace Veltor::Common
