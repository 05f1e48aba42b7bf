#pragma once

// An overlay of the entity's image that the entity's flagged sequence
// runner plays, forwards or backwards, whenever it plays its own sequence;
// it is shown only while it plays. Without its sequence in the image it
// never shows.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlayConfig.h"

#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class FlaggedSequenceOverlay : public Object {
public:
    // ArgumentError when the entity has no sprite body.
    FlaggedSequenceOverlay(EntityInitContext& init, const FlaggedSequenceOverlayConfig& config);
    ~FlaggedSequenceOverlay() override;

    const FlaggedSequenceOverlayConfig& Config() const noexcept { return *config_; }
    const OffsetAnimation& Overlay() const noexcept { return *overlay_; }
    bool Playing() const noexcept { return playing_; }

    void PlayForward();
    void PlayBackward();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool HasOwnSequence() const;

    const FlaggedSequenceOverlayConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> overlay_;
    bool playing_ = false;
};

} // namespace Veltor::Common
