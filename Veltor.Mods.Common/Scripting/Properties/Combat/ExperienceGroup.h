#pragma once

// An entity's experience for scripts: points and levels, and gaining them.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ExperienceLevels;

class ExperienceGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without experience levels.
    ExperienceGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ExperienceGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t ExperiencePoints() const;
    int32_t Level() const;
    int32_t LevelCount() const;
    bool CanGainLevel() const;
    // ArgumentOutOfRangeError for a negative amount. Silent: the level rises
    // without its sound and effects.
    void GainExperience(int32_t amount, bool silent);
    // A count below 1 changes nothing.
    void GainLevels(int32_t count, bool silent);

private:
    ExperienceLevels* levels_;
};

} // namespace Veltor::Common
