#pragma once

// The bar value of an entity's charge components (ChargeSource), listed
// once when the entity is created: 1 minus the smallest remaining share of
// any of them, so the bar shows the charge nearest to ready. A source with
// a total below 1 takes no part; without any source that does the bar
// shows 0. The viewing participant (or the local one without it) sees 0
// unless its relation to the owner is one of the configured ones; with no
// participant at all the bar shows the charge.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

#include <vector>

namespace Veltor::Common {

class ChargeSource;

class ChargeProgressBar final : public Object, public CreatedListener, public ProgressDisplay {
public:
    // The entity and the configuration must outlive the component.
    ChargeProgressBar(const SimEntity& entity, const ChargeProgressBarConfig& config)
        : entity_(&entity), config_(&config) {}

    const ChargeProgressBarConfig& Config() const noexcept { return *config_; }
    const std::vector<const ChargeSource*>& ChargeSources() const noexcept { return sources_; }

    void Created(SimEntity& entity) override;

    float Value() const;
    float ProgressFraction() const override { return Value(); }
    ArgbColor ProgressColour() const override { return config_->BarColour; }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SimEntity* entity_;
    const ChargeProgressBarConfig* config_;
    std::vector<const ChargeSource*> sources_;
};

} // namespace Veltor::Common
