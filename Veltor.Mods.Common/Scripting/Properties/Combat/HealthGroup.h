#pragma once

// An entity's hit points for scripts: read, set (through the ordinary
// damage path, so that a death is a death) and a kill with damage kinds.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class ScriptValue;
}

namespace Veltor::Common {

class Health;

class HealthGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without hit points.
    HealthGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<HealthGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t HitPoints() const;
    // The value is held within 0..maximum first; the difference to the
    // current hit points is applied as damage (a heal when it is higher)
    // from the entity itself, past the damage modifiers.
    void SetHitPoints(int32_t value);
    int32_t MaxHitPoints() const;
    // Damage of the maximum hit points, past the modifiers, with the kinds
    // named by a text or a list of texts (none for anything else).
    void KillWith(const ScriptValue& kinds);

private:
    Health* health_;
};

} // namespace Veltor::Common
