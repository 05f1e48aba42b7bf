#pragma once

// The basic facts scripts read about any entity: in the world or not, dead,
// idle, its owner and type, and the owner other participants see; and the
// two it may set, presence in the world (at the end of the frame) and the
// owner. Also a coloured flash of the entity. Needs no component.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class EntityStatusGroup final : public EntityScriptProperties {
public:
    using EntityScriptProperties::EntityScriptProperties;
    static std::unique_ptr<EntityStatusGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    bool IsInWorld() const;
    // Takes effect at the end of the frame; the flag reads as before until then.
    void SetIsInWorld(bool value);
    bool IsDead() const;
    // No action, or every action of the top-level chain done.
    bool IsIdle() const;
    ParticipantObject* Owner() const;
    // ScriptError for a missing participant; the current owner again
    // changes nothing.
    void SetOwner(ParticipantObject* owner);
    std::string TypeName() const;
    // Whether the participant can see the entity.
    bool QueryByValue(ParticipantObject* viewer) const;
    // Tints the entity in the colour (alpha byte unused) at half strength,
    // count times, every interval ticks, after the delay. ScriptError for an
    // interval below 1.
    void FlashTint(ArgbColor colour, int32_t count, int32_t interval, int32_t delay);
    // The owner an active owner override shows, else the owner.
    ParticipantObject* ApparentOwner() const;
};

} // namespace Veltor::Common
