#pragma once

// An overlay with two resting looks and a transition between them. Position
// counts from 0 (the start) to Length (the end); the opening and closing
// notices of the entity's other components send it towards the end and
// towards the start. While it travels, one step a tick, the transition
// sequence shows the frame in proportion to Position, restarted at the tick
// after each change of direction; one step past either end (Length + 1, or
// -1) it loops that end's sequence and rests there. An end without a
// sequence of its own is not drawn while resting there, and the transition
// sequence is drawn only while travelling. A damage-state change switches
// the sequence shown to its variant, keeping the frame.
//
// It turns with the entity's facing (snapped to the model frame's facings),
// sits at the configured offset turned with the entity, one depth step in
// front of the body, and is hidden and stands still while disabled.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/TransitionOverlayConfig.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class TransitionOverlay : public ConditionalComponentOf<TransitionOverlayConfig, TwoConditionComponent>,
                          public TickingComponent,
                          public DamageStateListener,
                          public NotificationPairListener {
public:
    // ArgumentError when the entity has no sprite body, or no model frame
    // for a non-zero offset; InvalidOperationError when the world shows no
    // sprite sequences.
    TransitionOverlay(EntityInitContext& init, const TransitionOverlayConfig& config);
    ~TransitionOverlay() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Placed() const noexcept { return *placed_; }
    int32_t Position() const noexcept { return position_; }
    // +1 towards the end, -1 towards the start, 0 resting.
    int32_t Direction() const noexcept { return direction_; }
    bool RestartTransition() const noexcept { return restartTransition_; }
    // The name of the sequence shown (a damage-state variant as shown).
    const std::string& ShownSequence() const noexcept { return shown_; }
    bool IsHidden() const;

    void TowardsStart();
    void TowardsEnd();
    void OnPairOpened(SimEntity&) override { TowardsEnd(); }
    void OnPairClosed(SimEntity&) override { TowardsStart(); }

    void Tick(SimEntity& entity) override;
    // The transition's frame for Position: frames * Position / (Length + 1),
    // within the sequence's frames. DivideByZeroError for Length -1.
    int32_t FrameIndex() const;
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Loop(const SimEntity& entity, const std::string& sequence);

    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    int32_t position_;
    int32_t direction_ = 0;
    bool restartTransition_ = false;
    // Sequences carry no name.
    std::string shown_;
    // The transition sequence is the one shown.
    bool showingTransition_ = false;
};

} // namespace Veltor::Common
