#pragma once

// An entity that hands its own levels to another entity, as its type is
// set up to, sent by a script.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class ExperienceLevels;
class LevelUpTargetIssuerConfig;

class LevelGiftGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without levels or whose type gives none.
    LevelGiftGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<LevelGiftGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Nothing for a target at its last level; ScriptError naming a target
    // without levels; ArgumentNullError for nil.
    void ApproachToGiveLevel(SimEntity* target);

private:
    const LevelUpTargetIssuerConfig* settings_;
    ExperienceLevels* levels_;
};

} // namespace Veltor::Common
