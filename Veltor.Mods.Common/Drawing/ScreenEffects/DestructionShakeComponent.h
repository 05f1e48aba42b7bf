#pragma once

// Shakes the view when its entity dies: the world's screen shaker gets a
// shake at the entity's centre. Only deaths by one of the listed damage
// kinds shake when the list is not empty. Presentation only.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class DestructionShakeComponentConfig final : public ComponentConfig {
public:
    // Empty: every death shakes.
    DamageKindSet DamageTypes;
    int32_t Duration = 10;
    int32_t Intensity = 1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class DestructionShakeComponent final : public Object, public DeathListener {
public:
    explicit DestructionShakeComponent(const DestructionShakeComponentConfig& config) : config_(&config) {}

    const DestructionShakeComponentConfig& Config() const noexcept { return *config_; }

    // InvalidOperationError when the world's own entity has no screen shaker.
    void OnKilled(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DestructionShakeComponentConfig* config_;
};

} // namespace Veltor::Common
