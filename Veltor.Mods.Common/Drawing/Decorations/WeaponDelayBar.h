#pragma once

// The bar of the slowest reload among the entity's weapon mounts of the
// configured groups: the largest share of its reload delay that a mount
// still has to wait, over the mounts that are enabled now (0 without one).
// The mounts are listed when the entity is created; which of them are
// enabled is asked at each use. Shown to the owner's allies; 0 to others.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Decorations/WeaponDelayBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

#include <vector>

namespace Veltor::Common {

class WeaponMount;

class WeaponDelayBar final : public Object, public CreatedListener, public ProgressDisplay {
public:
    // The entity and the configuration must outlive the component.
    WeaponDelayBar(const WeaponDelayBarConfig& config, const SimEntity& entity) noexcept
        : config_(&config), entity_(&entity) {}

    const WeaponDelayBarConfig& Config() const noexcept { return *config_; }
    // The mounts of the configured groups, enabled or not.
    const std::vector<const WeaponMount*>& SlottedMounts() const noexcept { return mounts_; }
    // Those of them that are enabled now.
    std::vector<const WeaponMount*> Tracked() const;

    void Created(SimEntity& entity) override;

    float Value() const;
    float ProgressFraction() const override { return Value(); }
    ArgbColor ProgressColour() const override { return config_->Colour; }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDelayBarConfig* config_;
    const SimEntity* entity_;
    std::vector<const WeaponMount*> mounts_;
};

} // namespace Veltor::Common
