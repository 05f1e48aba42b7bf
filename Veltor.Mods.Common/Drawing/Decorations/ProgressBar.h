#pragma once

// The bar of a progress another component pushes: current over total (0
// for a total below 1), shown to the participants allied with the owner
// (the viewing participant, else the local one); 0 to the others.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ProgressBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressReceiver.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ProgressBar final : public Object, public ProgressReceiver, public ProgressDisplay {
public:
    // The entity and the configuration must outlive the component.
    ProgressBar(const ProgressBarConfig& config, const SimEntity& entity) noexcept
        : config_(&config), entity_(&entity) {}

    const ProgressBarConfig& Config() const noexcept { return *config_; }
    float Fraction() const noexcept { return fraction_; }

    const std::string& ProgressKey() const override { return config_->ProgressKey; }
    void SetProgress(int32_t total, int32_t current) override;

    float Value() const;
    float ProgressFraction() const override { return Value(); }
    ArgbColor ProgressColour() const override { return config_->Colour; }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProgressBarConfig* config_;
    const SimEntity* entity_;
    float fraction_ = 0.0f;
};

} // namespace Veltor::Common
