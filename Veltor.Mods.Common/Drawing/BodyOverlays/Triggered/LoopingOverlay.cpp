/*
 * Repeats a sequence by having each pass start the next while active_ is set; the same flag makes
 * the overlay visible.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/LoopingOverlay.h"

namespace Veltor::Common {

LoopingOverlay::LoopingOverlay(EntityInitContext& init, const LoopingOverlayConfig& config)
    : SequenceOverlay(init, config, "looping overlay", [this] { return active_; }) {
    // Unseen until started.
    PlayThen(config.Sequence, {});
}

void LoopingOverlay::Start(SimEntity&) {
    // Must come before the call, which plays nothing while the flag is clear.
    active_ = true;
    PlayIfActive();
}

void LoopingOverlay::Stop(SimEntity&) { active_ = false; }

void LoopingOverlay::PlayIfActive() {
    // The flag is tested again at the end of each pass, so after Stop the current pass is the
    // last.
    if (active_) PlayThen(OverlayConfig().Sequence, [this] { PlayIfActive(); });
}

const TypeInfo& LoopingOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LoopingOverlay>("LoopingOverlay")
                                      .Base<SequenceOverlay>()
                                      .Interface<NotificationPairListener>();
    return info;
}

} // namespace Veltor::Common
