/*
 * Walks the actions and their markers with two positions kept between calls, so each call resumes
 * where the last one stopped and returns one sprite, or null once the actions are used up.
 */
#include "Veltor.Mods.Common/Drawing/OrderLines/ActionMarkerProducer.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"

namespace Veltor::Common {

RenderablePtr ActionMarkerProducer::Produce(int32_t) {
    if (!actions_) actions_ = source_->Actions();
    while (action_ < actions_->size()) {
        const ActionMarkerSource::PendingAction& action = (*actions_)[action_];
        if (action.State == EntityActionState::Done || action.State == EntityActionState::Canceling ||
            marker_ >= action.Markers.size()) {
            ++action_;
            marker_ = 0;
            continue;
        }
        // The position moves on before the marker is tested; otherwise a marker without a sprite
        // or valid target would be met again forever.
        const ActionMarkerSource::TargetMarker& marker = action.Markers[marker_++];
        if (marker.Sprite == nullptr || !marker.TargetValid) continue;
        return SpriteDrawItemRenderable::Make(SpriteDrawItem(marker.Sprite, marker.Position, Int3Offset::Zero,
                                                             MarkerDepthOffset, palette_, 1.0f, 1.0f, Float3Vector::One,
                                                             0, false));
    }
    return nullptr;
}

} // namespace Veltor::Common
