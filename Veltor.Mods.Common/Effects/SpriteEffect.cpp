/*
 * Plays up to five animations of one image at a fixed position, as an overlay for the owner's
 * allies. The constructors decide which of them exist, and a null pointer stands for one that is
 * absent. Tick handles the start delay, the bobbing height, the frames and the age, and
 * OverlayRenderables draws from that state.
 */
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

#include <algorithm>

namespace Veltor::Common {

const TypeInfo& SpriteEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SpriteEffect>("SpriteEffect").Base<WorldEffect>().Interface<OverlayEffect>();
    return info;
}

SpriteEffect::SpriteEffect(ParticipantObject& owner, const SequenceCache& sequences, Int3Position position,
                           int32_t duration, std::string palette, bool usePlayerPalette, const std::string& image,
                           const std::string& sequenceA, const std::string& sequenceB, const std::string& sequenceC,
                           int32_t delay)
    : owner_(&owner), sequences_(&sequences), palette_(std::move(palette)), position_(position),
      usePlayerPalette_(usePlayerPalette), duration_(duration), delay_(delay) {
    // Must come before the first call to Animation, which dereferences the map unchecked.
    if (owner.World().Map() == nullptr) throw NullReferenceError("A marker needs a world with a map.");
    // An empty sequence name leaves its animation null, and both Tick and OverlayRenderables skip
    // it. A is started as a repeating sequence, B and C with a plain Play.
    if (!sequenceA.empty()) {
        animationA_ = Animation(image);
        animationA_->PlayRepeating(sequenceA);
    }
    if (!sequenceB.empty()) {
        animationB_ = Animation(image);
        animationB_->Play(sequenceB);
    }
    if (!sequenceC.empty()) {
        animationC_ = Animation(image);
        animationC_->Play(sequenceC);
    }
}

SpriteEffect::SpriteEffect(ParticipantObject& owner, const SequenceCache& sequences, Int3Position position,
                           bool usePlayerPalette, std::string palette, const std::string& image,
                           const std::optional<std::string>& sequenceD, std::string secondPalette,
                           const std::string& sequenceA, const std::string& sequenceB, const std::string& sequenceC,
                           const std::string& sequenceE, Progress progress, int32_t delay, int32_t duration)
    : SpriteEffect(owner, sequences, position, duration, std::move(palette), usePlayerPalette, image, sequenceA,
                   sequenceB, sequenceC, delay) {
    secondPalette_ = std::move(secondPalette);
    // Without D there is no E either: the progress function is dropped and the second palette is
    // never looked up.
    if (!sequenceD.has_value()) return;
    animationD_ = Animation(image);
    animationD_->Play(*sequenceD);
    if (!progress) return;
    animationE_ = Animation(image);
    // The callback takes a raw pointer to the animation that it drives, which stays at the same
    // heap address as long as animationE_ holds it. The length and the progress are asked anew on
    // every call.
    SpriteAnimation* e = animationE_.get();
    e->PlayFetchIndex(sequenceE,
                      [e, progress = std::move(progress)] { return ProgressFrame(e->SequenceLength(), progress()); });
}

std::unique_ptr<SpriteAnimation> SpriteEffect::Animation(const std::string& image) const {
    return std::make_unique<SpriteAnimation>(*owner_->World().Map(), *sequences_, image);
}

int32_t SpriteEffect::ProgressFrame(int32_t length, float progress) {
    // NaN truncates to 0; the lower bound wins for a sequence without frames.
    const int32_t index = SaturatingCast<int32_t>(progress * static_cast<float>(length - 1));
    // With 11 frames, a progress of 0.55 gives frame 5, 1.2 gives 12 cut to 10, and -0.5 gives -5
    // raised to 0. With length 0 the upper bound is -1, so the maximum must be applied last to
    // return 0.
    return std::max(std::min(index, length - 1), 0);
}

void SpriteEffect::Tick(SimulationWorld& world) {
    const int32_t waited = delay_;
    delay_ = waited - 1;
    // The old value is tested: a delay of 2 holds back two ticks and the third does the first
    // work. OverlayRenderables tests the reduced value, so drawing may begin after the second
    // tick, before any frame has advanced.
    if (waited > 0) return;

    bobOffset_ += bobStep_;
    // Past either end the height is set to that end and the step reversed, so it stays within 0 to
    // BobTop after each tick.
    if (bobOffset_ < 0 || bobOffset_ > BobTop) {
        bobOffset_ = bobOffset_ < 0 ? 0 : BobTop;
        bobStep_ = -bobStep_;
    }

    // D is not in this list, so this method does not advance its frame.
    for (SpriteAnimation* animation : {animationB_.get(), animationA_.get(), animationC_.get(), animationE_.get()})
        if (animation != nullptr) animation->Tick();

    // A duration below 1 never expires here. A duration of 3 lets ages 0, 1 and 2 pass and queues
    // the removal on the fourth tick after the delay; the flag keeps later ticks from queueing it
    // again.
    if (duration_ >= 1) {
        const int32_t alive = ticksAlive_;
        ticksAlive_ = alive + 1;
        if (alive >= duration_ && !removalQueued_) {
            removalQueued_ = true;
            QueueEffectRemoval(world, *this);
        }
    }
}

RenderableList SpriteEffect::OverlayRenderables(WorldRenderer& renderer) {
    RenderableList result;
    if (delay_ > 0) return result;
    // The viewer is looked up on every draw, so the marker appears or vanishes when the viewing
    // participant changes.
    if (!owner_->IsAlliedWith(owner_->World().ViewingParticipant())) return result;
    // Built on every draw, so a participant's palette key change shows at once.
    const std::string name = usePlayerPalette_ ? palette_ + owner_->InternalName() : palette_;
    const std::optional<PaletteReference> palette = EffectPalette(renderer, name);
    auto add = [&result](const SpriteAnimation* animation, Int3Position at, const std::optional<PaletteReference>& p) {
        if (animation == nullptr) return;
        for (SpriteDrawItem& item : animation->Render(at, p))
            result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    };
    add(animationA_.get(), position_, palette);
    add(animationC_.get(), position_, palette);
    // Only B takes the bobbing height; the others stay at the fixed position.
    add(animationB_.get(), position_ + Int3Offset(0, 0, bobOffset_), palette);
    if (animationD_ == nullptr) return result;
    // The second palette's name is used as it stands: usePlayerPalette_ affects only the palette
    // of A, B and C.
    const std::optional<PaletteReference> second = EffectPalette(renderer, secondPalette_);
    add(animationD_.get(), position_, second);
    add(animationE_.get(), position_, second);
    return result;
}

} // namespace Veltor::Common
