/*
 * Free functions that keep no state about an entity: they test concealment, supply positions,
 * facings and palettes for drawing, and decide whether a detector sees an entity. The sources and
 * filters they return are closures that may be called long after the change, so each holds copies
 * or shared ownership of what it reads, and the queued animation does the same except for the
 * sequences, which it keeps by pointer.
 */
#include "Veltor.Mods.Common/Visibility/ConcealmentCallbacks.h"

#include "Veltor.Game/Simulation/Components/EntityComponentPair.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponent.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentState.h"

namespace Veltor::Common {

// Has to agree with Concealment::IsActive, which states the same rule for the component itself. A
// countdown of 0 or less passes, 1 does not.
bool IsConcealed(const ConcealmentState& component) {
    return !component.IsDisabled() && !component.IsPaused() && component.Countdown() < 1;
}

// The tests are function statics, so the returned reference stays valid after the call. Both
// changes run the same test and differ only in which object is handed out.
const ConcealedTest& SharedConcealedTest(ConcealmentChange change) {
    static const ConcealedTest concealing = IsConcealed;
    static const ConcealedTest revealing = IsConcealed;
    return change == ConcealmentChange::Concealed ? concealing : revealing;
}

// Stops at the first concealed sibling, so a null one throws only when it is reached before that.
// An empty list gives false.
bool AnySiblingConcealed(std::span<const ConcealmentState* const> siblings, ConcealmentChange change) {
    const ConcealedTest& test = SharedConcealedTest(change);
    for (const ConcealmentState* sibling : siblings) {
        if (sibling == nullptr) throw NullReferenceError("A sibling concealment component is null.");
        if (test(*sibling)) return true;
    }
    return false;
}

const SpriteAnimation::FacingSource& SharedZeroFacing(ConcealmentChange change) {
    static const SpriteAnimation::FacingSource concealing = [] { return TurnAngle::Zero; };
    static const SpriteAnimation::FacingSource revealing = [] { return TurnAngle::Zero; };
    return change == ConcealmentChange::Concealed ? concealing : revealing;
}

ChangePositionSource MakeFollowingPosition(std::shared_ptr<const SimEntity> entity, const ConcealmentState& component) {
    // Checked when the source is made, so a null entity fails here and not later, when the effect
    // asks for its position.
    if (entity == nullptr) throw ArgumentNullError("entity");
    // The entity owns the component, so holding the entity keeps both.
    return [entity = std::move(entity), component = &component] {
        return entity->CenterPosition() + component->EffectOffset();
    };
}

ChangePositionSource MakeFixedPosition(Int3Position at, const ConcealmentState& component) {
    // The offset is configuration and never changes: taking it now gives
    // what reading it at every call would.
    const Int3Position place = at + component.EffectOffset();
    return [place] { return place; };
}

// The effect is added in a frame end task, but the position source is made at once: a fixed effect
// stays where the entity stood at the change, even if it moves before the frame ends. The entity
// must be owned by a shared_ptr when the effect follows it, as shared_from_this throws otherwise.
void QueueConcealmentAnimation(SimEntity& entity, const ConcealmentState& component, ConcealmentChange change,
                               const ConcealmentAnimation& animation, const SequenceCache* sequences) {
    if (animation.Image.empty() || animation.Sequence.empty() || sequences == nullptr) return;
    ChangePositionSource position = component.EffectFollowsEntity()
                                        ? MakeFollowingPosition(entity.shared_from_this(), component)
                                        : MakeFixedPosition(entity.CenterPosition(), component);
    // The animation is captured by value because the caller may pass a temporary, as
    // Concealment::ShowChange does. The entity reference is not captured, so the task does not
    // rely on it.
    entity.World().AddFrameEndTask([position = std::move(position), facing = SharedZeroFacing(change), animation,
                                    sequences](SimulationWorld& world) {
        world.AddEffect(std::make_unique<PositionedSpriteEffect>(position, facing, world, *sequences, animation.Image,
                                                                 animation.Sequence, animation.Palette, false, 0));
    });
}

// The filter owns its copy of the palette, so one filter can serve a whole list and outlive the
// caller's value. Marked items come back as the same object.
PaletteFilter MakePaletteFilter(std::optional<PaletteReference> palette) {
    return [palette = std::move(palette)](const RenderablePtr& item) -> RenderablePtr {
        if (item == nullptr) throw NullReferenceError("A draw item of the concealed entity is null.");
        if (item->Marked()) return item;
        return item->WithPalette(palette);
    };
}

// The cheap tests on the detector, its owner and its kinds come before the distance.
bool DetectorSees(const ParticipantObject* viewer, const ConcealmentState& component, const SimEntity& concealed,
                  const SimEntity& detector, const ModifierListComponent& detectorComponent) {
    if (!detector.InWorld()) return false;
    const ParticipantObject* owner = detector.Owner();
    if (owner == nullptr || !owner->IsAlliedWith(viewer)) return false;
    if (!component.DetectionKinds().Overlaps(detectorComponent.Config().Kinds)) return false;
    const int64_t d2 = (concealed.CenterPosition() - detector.CenterPosition()).LengthSquared();
    // Widened before multiplying: a range of 50000 squares to 2500000000, which is more than 32
    // bits signed can hold. Comparing squares needs no root, and the limit itself counts: at range
    // 5000, centres exactly 5000 apart give 25000000 on both sides and are seen.
    const int64_t r = detectorComponent.GetModifier();
    return d2 <= r * r;
}

// Goes through the modifier list components of the whole world on each call, so the cost grows
// with their number and is highest when none sees the entity.
bool AnyDetectorSees(const ParticipantObject* viewer, const ConcealmentState& component, const SimEntity& concealed) {
    for (EntityComponentPair<ModifierListComponent> pair : concealed.World().Components().All<ModifierListComponent>())
        if (DetectorSees(viewer, component, concealed, *pair.Entity, *pair.Component)) return true;
    return false;
}

} // namespace Veltor::Common
