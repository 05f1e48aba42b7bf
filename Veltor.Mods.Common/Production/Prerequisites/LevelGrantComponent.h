#pragma once

// See LevelGrantComponentConfig. Its configuration comes after the
// entity's ExperienceLevelsConfig, so the levels exist when it grants.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Production/Prerequisites/LevelGrantComponentConfig.h"

namespace Veltor::Common {

class LevelGrantComponent final : public Object, public CreatedListener {
public:
    explicit LevelGrantComponent(const LevelGrantComponentConfig* config) : config_(config) {}

    const LevelGrantComponentConfig& Config() const noexcept { return *config_; }

    // Grants the levels when the owner's registry finds the prerequisites
    // met and the entity's levels are not at their top; nothing for an owner
    // without a registry or an entity without levels.
    void OnCreated(SimEntity& entity);
    void Created(SimEntity& entity) override { OnCreated(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const LevelGrantComponentConfig* config_;
};

} // namespace Veltor::Common
