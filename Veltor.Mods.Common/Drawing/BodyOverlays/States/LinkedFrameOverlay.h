#pragma once

// An overlay of the entity's own image, registered with its sprite body,
// that shows the damage-state variant of the configured sequence at a frame
// another entity drives: linking itself (LinkTo) sets the frame base to the
// sequence's last frame, and the link holds while that entity stays in the
// world, in the cell it linked from and busy with a host visit as its
// first unfinished action. When the link breaks the frame base drops to 0.
// It sorts as over the entity's footprint (the footprint centre's Y + 512).

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlayConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class LinkedFrameOverlay : public ConditionalComponentOf<LinkedFrameOverlayConfig>,
                           public TickingComponent,
                           public DamageStateListener {
public:
    // ArgumentError when the entity has no sprite body.
    LinkedFrameOverlay(EntityInitContext& init, const LinkedFrameOverlayConfig& config);
    ~LinkedFrameOverlay() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Overlay() const noexcept { return *overlay_; }
    SimEntity* Linked() const noexcept { return linked_.lock().get(); }
    int32_t FrameBase() const noexcept { return frameBase_; }
    PackedCell LinkToken() const noexcept { return linkToken_; }
    int32_t DepthOffset() const noexcept { return depthOffset_; }

    void LinkTo(SimEntity& entity, SimEntity& other, PackedCell cell);
    // The frame the animation shows: the frame base less its current frame,
    // held within the current sequence.
    int32_t FrameSource() const;
    // Whether the link still holds; one that does not is broken.
    void Tick(SimEntity& entity) override;
    // The current sequence's variant for the new state, keeping the frame.
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& damage) override;

    // Whether the entity holds a link: in the world, in the cell and visiting.
    static bool HoldsLink(const SimEntity& other, PackedCell cell);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> overlay_;
    // Held weakly: a linked entity that is gone breaks the link.
    std::weak_ptr<SimEntity> linked_;
    int32_t frameBase_ = 0;
    PackedCell linkToken_{};
    int32_t depthOffset_ = 512;
    // The name of the variant shown (sequences do not carry one).
    std::string shown_;
};

} // namespace Veltor::Common
