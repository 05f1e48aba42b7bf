#pragma once

// Attack orders a script gives an armed entity: every attack component is
// told to attack the target (each decides for itself whether it can), and
// whether the target is one the entity's owner may aim at.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class AttackComponent;

class AttackGroup final : public EntityScriptProperties {
public:
    AttackGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<AttackGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // ArgumentNullError for a nil target, before anything else. Writes a warning to the script log for a target the owner may not aim
    // at, or one it cannot see, and gives the order all the same: allowMove
    // lets an attack move into range, forced attacks what it would not by
    // itself.
    void AttackEntity(SimEntity* target, bool allowMove, bool forced);
    bool CanAttackEntity(SimEntity* target) const;

private:
    std::vector<AttackComponent*> attacks_;
};

} // namespace Veltor::Common
