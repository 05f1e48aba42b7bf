#pragma once

// An overlay of the entity's image shown from an opening notice to the
// closing one, replaying its sequence for as long: an opening notice while
// it shows starts the sequence again from its first frame; the closing one
// hides it at once and lets the running sequence end unseen, without
// replaying it. Disabling hides it and leaves it active, so it shows again
// when enabled.

#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/LoopingOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlay.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"

namespace Veltor::Common {

class LoopingOverlay : public SequenceOverlay, public NotificationPairListener {
public:
    // The errors of the sequence overlay.
    LoopingOverlay(EntityInitContext& init, const LoopingOverlayConfig& config);

    void Start(SimEntity& entity);
    void Stop(SimEntity& entity);
    // Plays the sequence once with itself as the follow-up, while active.
    void PlayIfActive();
    void OnPairOpened(SimEntity& entity) override { Start(entity); }
    void OnPairClosed(SimEntity& entity) override { Stop(entity); }
    bool Active() const noexcept { return active_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool active_ = false;
};

} // namespace Veltor::Common
