#pragma once

// Plays the entity's heavy-damage or killed sound (see
// DamageStateSoundsConfig): heavy damage once on entering Battered or worse
// from a milder state, killed on every change that ends Wrecked.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageStateSoundsConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

namespace Veltor::Common {

class DamageStateSounds final : public Object, public DamageListener {
public:
    // The configuration must outlive the component.
    explicit DamageStateSounds(const DamageStateSoundsConfig& config) : config_(&config) {}

    const DamageStateSoundsConfig& Config() const noexcept { return *config_; }

    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DamageStateSoundsConfig* config_;
};

} // namespace Veltor::Common
