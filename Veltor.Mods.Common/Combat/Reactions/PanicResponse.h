#pragma once

// See PanicResponseConfig. The state is the frame the panic last started in
// (at least 1, so that a trigger in frame 0 still counts); 0 is calm.
// Entering and leaving a panic both cancel the entity's current action.
// Rolls come from the world's shared generator.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Attacks/SequenceVariantSource.h"
#include "Veltor.Mods.Common/Combat/Reactions/AlarmListener.h"
#include "Veltor.Mods.Common/Combat/Reactions/PanicResponseConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"

#include <cstdint>

namespace Veltor::Common {

class GroundMover;

class PanicResponse final : public Object,
                            public CreatedListener,
                            public DamageListener,
                            public AlarmListener,
                            public TickingComponent,
                            public IdleTickListener,
                            public SpeedModifierSource,
                            public SequenceVariantSource {
public:
    explicit PanicResponse(const PanicResponseConfig* config);

    const PanicResponseConfig& Config() const noexcept { return *config_; }
    int32_t PanicStart() const noexcept { return panicStart_; }
    bool IsPanicking() const noexcept { return panicStart_ > 0; }

    void Trigger(SimEntity& entity);

    void Created(SimEntity& entity) override;
    // Damage of 1 or more starts a panic on a roll below DamagePanicPercent.
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;
    // A roll below AlarmPanicPercent starts one.
    void OnAlarm(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;
    // While panicking: a move to a free neighbouring cell the flee terrain
    // allows, replacing the actions; nothing when there is none.
    void IdleTick(SimEntity& entity) override;

    int32_t SpeedPercentage() const override { return IsPanicking() ? config_->PanicSpeedPercent : 100; }
    bool IsVariantActive() const override { return IsPanicking(); }
    const std::string& SequencePrefix() const override { return config_->PanicSequence; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool AcceptsFleeCell(const SimEntity& entity, PackedCell cell) const;

    const PanicResponseConfig* config_;
    GroundMover* mover_ = nullptr;
    int32_t panicStart_ = 0;
};

} // namespace Veltor::Common
