#pragma once

// An overlay of the entity's image, one depth step in front of the body,
// shown only while it is busy with a sequence that an activity notification
// started. Only bit 1 of the kind value counts. The first notification with
// the bit plays the start sequence once and then loops the default one,
// busy until a later play ends; the second notification replays the
// running sequence once when the bit rises and there is no start sequence,
// and plays the end sequence once when the bit falls. The replay and the
// end sequence end the busy spell. Start and loop take the variant of the
// entity's damage state; damage-state changes switch the running sequence
// to its variant in place. The first play at construction is never shown.

#include "Veltor.Mods.Common/Drawing/BodyOverlays/ActivityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivitySequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlay.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>

namespace Veltor::Common {

class ActivitySequenceOverlay : public SequenceOverlay,
                                public FirstActivityListener,
                                public SecondActivityListener,
                                public DamageStateListener {
public:
    // The errors of the sequence overlay.
    ActivitySequenceOverlay(EntityInitContext& init, const ActivitySequenceOverlayConfig& config);

    const ActivitySequenceOverlayConfig& Config() const noexcept { return *config_; }
    bool Busy() const noexcept { return busy_; }
    bool LastActive() const noexcept { return lastActive_; }

    void NotifyFirst(SimEntity& entity, SimEntity* other, int32_t kindBits) override;
    void NotifySecond(SimEntity& entity, SimEntity* other, int32_t kindBits) override;
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ActivitySequenceOverlayConfig* config_;
    bool busy_ = false;
    bool lastActive_ = false;
};

} // namespace Veltor::Common
