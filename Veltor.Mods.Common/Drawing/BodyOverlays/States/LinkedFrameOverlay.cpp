/*
 * Draws an overlay whose frame is computed from a base value instead of running freely. The
 * constructor starts the animation with FrameSource as its index function and hands the wrapped
 * overlay to the sprite body. LinkTo, called from outside, raises the base; Tick tests the link
 * through HoldsLink and puts the base back to 0 once it fails. Damage changes swap the sequence
 * under the same index function, so base and sequence length can differ for a while.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Transport/Gathering/HostVisitAction.h"

#include <algorithm>

namespace Veltor::Common {

LinkedFrameOverlay::LinkedFrameOverlay(EntityInitContext& init, const LinkedFrameOverlayConfig& config)
    : ConditionalComponentOf(&config) {
    const SimEntity& entity = init.Entity();
    constexpr std::string_view what = "linked frame overlay";
    SpriteBody& body = RequireSpriteBody(entity, what);
    animation_ = MakeEntityAnimation(entity, what, body.ImageName(entity));
    // The variant is chosen before playback starts, and its name is kept in shown_ because later
    // damage changes start from that name.
    shown_ = PickDamageStateVariant(*animation_, entity.DamageState(), config.Sequence);
    animation_->PlayFetchIndex(shown_, [this] { return FrameSource(); });
    const EntityDescriptor* descriptor = entity.Descriptor();
    // Without a descriptor or footprint the depth keeps its initial 512. With a footprint centre
    // at Y 1024 it becomes 1024 + 512 = 1536.
    if (const FootprintComponentConfig* footprint =
            descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr)
        depthOffset_ = FootprintCentreOffset(*footprint, entity.World()).Y + 512;
    overlay_ = std::make_unique<OffsetAnimation>(
        *animation_, OffsetAnimation::OffsetSource{}, [this] { return IsDisabled(); }, depthOffset_);
    body.AddAnimation(*overlay_);
}

// The sprite body's entry dies with the entity, as this component does.
LinkedFrameOverlay::~LinkedFrameOverlay() = default;

int32_t LinkedFrameOverlay::FrameSource() const {
    // Held within the sequence: after a broken link the base drops to 0 below
    // the frame shown, and a damage variant may be shorter than the sequence
    // the base was taken from.
    const int32_t last = std::max(animation_->SequenceLength() - 1, 0);
    // With 8 frames and a base of 7, current frame 0 gives 7 and current frame 5 gives 2. With the
    // base back at 0, frame 5 gives -5, held at 0; a base of 7 on a 4-frame variant at frame 0 is
    // held at 3.
    return std::clamp(frameBase_ - animation_->CurrentFrame(), 0, last);
}

// A new call replaces an earlier link. The base comes from the sequence shown at this moment and
// is not recomputed when damage switches the variant.
void LinkedFrameOverlay::LinkTo(SimEntity&, SimEntity& other, PackedCell cell) {
    linkToken_ = cell;
    linked_ = other.weak_from_this();
    frameBase_ = animation_->SequenceLength() - 1;
}

bool LinkedFrameOverlay::HoldsLink(const SimEntity& other, PackedCell cell) {
    // The cell must match exactly, so one step away breaks the link even while the visit goes on.
    if (!other.InWorld() || other.Location() != cell) return false;
    std::shared_ptr<EntityAction> current = other.CurrentAction();
    return current != nullptr && dynamic_cast<const HostVisitAction*>(current.get()) != nullptr;
}

void LinkedFrameOverlay::Tick(SimEntity&) {
    // Both tests are needed: a linked entity that has been destroyed leaves the pointer expired
    // but the base still raised, and that case must go on to the reset below.
    if (linked_.expired() && frameBase_ == 0) return;
    std::shared_ptr<SimEntity> other = linked_.lock();
    if (other != nullptr && HoldsLink(*other, linkToken_)) return;
    // The reset is final: an entity that comes back to the cell has to call LinkTo again.
    frameBase_ = 0;
    linked_.reset();
}

void LinkedFrameOverlay::OnDamageStateChanged(SimEntity&, const DamageEvent& damage) {
    if (animation_->CurrentSequence() == nullptr) return;
    std::string variant = PickDamageStateVariant(*animation_, static_cast<int32_t>(damage.NewState), shown_);
    // shown_ changes only when the replacement succeeds, so it keeps naming the sequence that is
    // really on screen.
    if (animation_->ReplaceSequence(variant)) shown_ = std::move(variant);
}

const TypeInfo& LinkedFrameOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LinkedFrameOverlay>("LinkedFrameOverlay")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
