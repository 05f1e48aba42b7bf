#pragma once

// The bar value of the first timer of the owner's charge timers that the
// entity feeds and that is not blocked: 1 minus its remaining whole ticks
// over its charge time (a charge time of 0 counts as charged). 0 while
// disabled, without such a timer, and for a viewer (the viewing
// participant, else the local one) whose relation to the owner is not one
// of VisibleToRelations; with no participant to view the bar shows the
// charge. The timers are those of the owner's own entity, found again when
// the entity changes hands.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

namespace Veltor::Common {

class ChargeTimerManager;

class ChargeBar final : public ConditionalComponentOf<ChargeBarConfig>,
                        public ProgressDisplay,
                        public OwnerChangedListener {
public:
    // The entity and the configuration must outlive the component.
    ChargeBar(const SimEntity& entity, const ChargeBarConfig& config);

    const ChargeTimerManager* Timers() const noexcept { return timers_; }

    float Value() const;
    float ProgressFraction() const override { return Value(); }
    ArgbColor ProgressColour() const override { return Config().Colour; }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return false; }

    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SimEntity* entity_;
    const ChargeTimerManager* timers_ = nullptr;
};

} // namespace Veltor::Common
