#pragma once

// Orders any entity takes from a script, each appended to the end of its
// action chain and carried out from the next tick on: jump to a cell, run a
// script function, wait, leave the world; and cancelling the chain at once.
// Also the automatic-targeting stance by name, the entity's shown name and
// its script tags.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class AutoTargetComponent;
class DisplayNameSource;
class EntityTagsComponent;

class EntityActionQueueGroup final : public EntityScriptProperties {
public:
    EntityActionQueueGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<EntityActionQueueGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void QueueRelocateToCell(PackedCell cell);
    // InvalidCastError for a value that is no function; nothing is queued.
    void QueueScriptCall(const ScriptValue& function);
    // Ends on its (ticks + 1)-th tick; a negative count only by a cancel.
    void QueueWait(int32_t ticks);
    void QueueDestroySelf();
    void CancelActions();

    // The name of the current stance; nil without automatic targeting.
    ScriptValue AutoTargetLevelName() const;
    // Letter case ignored. Nothing without automatic targeting; ScriptError
    // for a value that names no stance.
    void SetAutoTargetLevelName(const ScriptValue& name);
    // The first name configuration's text; nil without one.
    ScriptValue DisplayName() const;

    bool HasTagSet() const { return tags_ != nullptr; }
    // False without a tag set.
    bool AddTag(const std::string& tag);
    bool RemoveTag(const std::string& tag);
    bool HasTag(const std::string& tag) const;

private:
    AutoTargetComponent* autoTarget_;
    EntityTagsComponent* tags_;
    std::vector<const DisplayNameSource*> names_;
};

} // namespace Veltor::Common
