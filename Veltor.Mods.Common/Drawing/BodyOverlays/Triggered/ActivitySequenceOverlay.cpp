/*
 * Drives an overlay from two activity notifications that share lastActive_, the bit as last seen
 * by either of them. busy_ decides whether the overlay is drawn: it is set when a play begins and
 * cleared by the end callback of a one-time play. A repeating loop has no such callback, so it
 * stays visible until a later one-time play finishes.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivitySequenceOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

namespace Veltor::Common {

namespace {

// Tests the value 2, which is bit 1: kinds 2, 3 and 6 pass, while 1 and 4 do not.
constexpr bool FirstKindBit(int32_t kindBits) { return (kindBits & 2) != 0; }

} // namespace

// The base is built before busy_ receives its initial false, so the visibility test may only be
// called once construction is past the base.
ActivitySequenceOverlay::ActivitySequenceOverlay(EntityInitContext& init, const ActivitySequenceOverlayConfig& config)
    : SequenceOverlay(
          init, config, "activity sequence overlay", [this] { return busy_; }, DepthKeyFunction(init.Entity(), 1)),
      config_(&config) {
    PlayThen(config.Sequence, MakeClearActive(busy_));
}

void ActivitySequenceOverlay::NotifyFirst(SimEntity& entity, SimEntity*, int32_t kindBits) {
    lastActive_ = FirstKindBit(kindBits);
    if (!lastActive_ || config_->StartSequence.empty()) return;
    SimEntity* self = &entity;
    // The variant is picked when the loop begins, not when the start sequence does, so a damage
    // state that changed in between is respected.
    auto loop = [this, self] {
        return PlayRepeating(PickDamageStateVariant(Animation(), self->DamageState(), config_->Sequence));
    };
    // A start sequence the image lacks goes straight to the loop; busy only
    // while something plays.
    busy_ = PlayThen(PickDamageStateVariant(Animation(), entity.DamageState(), config_->StartSequence),
                     [loop] { loop(); }) ||
            loop();
}

void ActivitySequenceOverlay::NotifySecond(SimEntity&, SimEntity*, int32_t kindBits) {
    const bool wasActive = lastActive_;
    lastActive_ = FirstKindBit(kindBits);
    // The previous bit plays no part here: with no start sequence, a set bit replays whenever the
    // overlay is idle.
    if (lastActive_ && config_->StartSequence.empty() && !busy_) {
        const std::string current = CurrentName();
        busy_ = PlayThen(current, MakeClearActive(busy_));
    }
    // Kind 2 followed by kind 1 gets here. If the end sequence is empty or does not play, busy_
    // keeps its value.
    if (wasActive && !lastActive_ && !config_->EndSequence.empty() &&
        PlayThen(config_->EndSequence, MakeClearActive(busy_)))
        busy_ = true;
}

void ActivitySequenceOverlay::OnDamageStateChanged(SimEntity&, const DamageEvent& event) {
    ShowDamageState(static_cast<int32_t>(event.NewState));
}

const TypeInfo& ActivitySequenceOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ActivitySequenceOverlay>("ActivitySequenceOverlay")
                                      .Base<SequenceOverlay>()
                                      .Interface<FirstActivityListener>()
                                      .Interface<SecondActivityListener>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
