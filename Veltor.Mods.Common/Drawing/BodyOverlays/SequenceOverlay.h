#pragma once

// An overlay of the entity's image at an offset in the entity's own frame,
// shown while the kind that derives from it says so and the component is
// enabled; its sequence stands still while the component is paused. A
// sequence the image lacks plays nothing (the one playing runs on), and an
// overlay that never found a sequence stays hidden.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class SequenceOverlay : public TwoConditionComponent {
public:
    ~SequenceOverlay() override;

    const SequenceOverlayConfig& OverlayConfig() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Overlay() const noexcept { return *overlay_; }
    // The name of the sequence last played; empty before the first.
    const std::string& CurrentName() const noexcept { return current_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // `shown` is asked at every draw, never during construction. ArgumentError
    // when the entity has no sprite body, or no model frame for a non-zero
    // offset; InvalidOperationError when the world shows no sprite
    // sequences. `what` names the kind in these messages.
    SequenceOverlay(EntityInitContext& init, const SequenceOverlayConfig& config, std::string_view what,
                    std::function<bool()> shown, OffsetAnimation::ZOffsetSource depth = {});

    // Plays the sequence once from its first frame, then the follow-up;
    // false (and nothing changes) when the image lacks it.
    bool PlayThen(std::string_view name, SpriteAnimation::Callback after);
    // The same, repeating.
    bool PlayRepeating(std::string_view name);
    // The running sequence becomes its variant for the damage state, keeping
    // the frame; nothing before the first play.
    void ShowDamageState(int32_t damageState);

private:
    const SequenceOverlayConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> overlay_;
    std::string current_;
};

} // namespace Veltor::Common
