#pragma once

// Told of the entities that crush its entity; those whose classes overlap
// the configured ones turn into the target descriptor (with the faction
// this entity was made with, and their own facing).

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Capture/OtherEntityMorphComponentConfig.h"
#include "Veltor.Mods.Common/Movement/CrushNotified.h"

#include <string>

namespace Veltor::Common {

class OtherEntityMorphComponent final : public Object, public CrushNotified {
public:
    // ContentError when the rules lack the target descriptor.
    OtherEntityMorphComponent(SimEntity& entity, const std::string* factionValue,
                              const OtherEntityMorphComponentConfig& config);

    const OtherEntityMorphComponentConfig& Config() const noexcept { return *config_; }
    const std::string& Faction() const noexcept { return faction_; }

    void OnOtherEntity(SimEntity& entity, SimEntity& other, CrushClassSet classes);

    // Makes nothing crushable of itself.
    uint64_t CrushableMask(const SimEntity&, CrushClassSet) const override { return 0; }
    void OnCrushWarning(SimEntity&, SimEntity&, CrushClassSet) override {}
    void OnCrush(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) override {
        OnOtherEntity(entity, crusher, classes);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OtherEntityMorphComponentConfig* config_;
    std::string faction_;
};

} // namespace Veltor::Common
