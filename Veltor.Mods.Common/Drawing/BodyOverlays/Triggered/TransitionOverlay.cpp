/*
 * Keeps a counter, position_, that decides which sequence the overlay shows, which frame of it,
 * and whether it is drawn. An opening or closing notice just sets a direction; Tick then moves the
 * counter and switches the sequence, while the animation and its placement call back into
 * FrameIndex and IsHidden for the current state. Those callbacks hold this object's address, so it
 * must stay where it was built. The constructor starts a sequence before it hands the placed
 * animation to the sprite body.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/TransitionOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include <algorithm>
#include <optional>

namespace Veltor::Common {

namespace {

constexpr std::string_view TransitionOverlayWhat = "transition overlay";

// The source holds the mover's pointer and asks it anew at each call, so turns show without an
// update here. An entity without a mover gets the shared default facing, which is not quantised
// even where there is a model frame.
SpriteAnimation::FacingSource TransitionFacing(const SimEntity& entity, const ModelFrameView* frame) {
    const FacingMover* mover = entity.GetOrDefault<FacingMover>();
    if (mover == nullptr) return SharedDefaultFacing();
    SpriteAnimation::FacingSource facing = [mover] { return mover->Facing(); };
    return frame != nullptr ? MakeQuantizedFacing(*frame, std::move(facing)) : facing;
}

} // namespace

TransitionOverlay::TransitionOverlay(EntityInitContext& init, const TransitionOverlayConfig& config)
    : ConditionalComponentOf(&config), position_(config.InitialPosition) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, TransitionOverlayWhat);
    const ModelFrameView* frame = entity.GetOrDefault<ModelFrameView>();

    OffsetAnimation::OffsetSource offset = MakeOverlayOffsetSource(entity, config.Offset, "a transition overlay");

    std::string image = config.Image.empty() ? sprites.ImageName(entity) : config.Image;
    animation_ = MakeEntityAnimation(entity, TransitionOverlayWhat, std::move(image), TransitionFacing(entity, frame));
    animation_->SetDrawItemFlag(config.AnimationFlag);
    // FirstSetSequence returns the address of one of the config's own strings, so comparing
    // addresses tells which field was chosen even if two fields hold the same name. Loop clears
    // showingTransition_, hence the assignment after it. When the transition is the sole sequence,
    // the flag keeps the overlay hidden until it first travels.
    if (const std::string* first = config.FirstSetSequence()) {
        Loop(entity, *first);
        showingTransition_ = first == &config.TransitionSequence;
    }

    // The placement refers to animation_, which is declared before it in the class and therefore
    // destroyed after it.
    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, std::move(offset), [this] { return IsHidden(); }, DepthKeyFunction(entity, 1));
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), config.PaletteIsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
TransitionOverlay::~TransitionOverlay() = default;

// The end tests are strict: with Length 20 a counter at 20 has not passed the end, so a missing
// EndSequence does not hide the overlay there, but at 21 it does.
bool TransitionOverlay::IsHidden() const {
    const TransitionOverlayConfig& c = Config();
    if (IsDisabled()) return true;
    if (c.TransitionSequence.empty() && direction_ != 0) return true;
    if (c.EndSequence.empty() && position_ > c.Length) return true;
    if (c.StartSequence.empty() && position_ < 0) return true;
    // Resting on the transition: only where no end sequence was shown yet,
    // at the initial position.
    return showingTransition_ && direction_ == 0;
}

// The counter is left alone, so a reversal carries on from where the overlay stands: closing at
// position 7 gives 6 at the next tick.
void TransitionOverlay::TowardsStart() {
    direction_ = -1;
    restartTransition_ = true;
}

void TransitionOverlay::TowardsEnd() {
    direction_ = 1;
    restartTransition_ = true;
}

void TransitionOverlay::Loop(const SimEntity& entity, const std::string& sequence) {
    // The variant's name is kept in shown_ because a later damage change needs it to pick the next
    // variant.
    shown_ = PickDamageStateVariant(*animation_, entity.DamageState(), sequence);
    animation_->PlayRepeating(shown_);
    showingTransition_ = false;
}

void TransitionOverlay::Tick(SimEntity& entity) {
    if (IsDisabled()) return;
    const TransitionOverlayConfig& c = Config();
    // With Length 2 and an opening notice at 0, the ticks give 1 (transition starts), 2, then 3,
    // which is past the end: the end sequence loops and the direction drops to 0. Closing from
    // there gives 2, 1, 0 and rests at -1.
    position_ += direction_;
    if (direction_ > 0 && position_ > c.Length) {
        if (!c.EndSequence.empty()) Loop(entity, c.EndSequence);
        direction_ = 0;
    } else if (direction_ < 0 && position_ < 0) {
        if (!c.StartSequence.empty()) Loop(entity, c.StartSequence);
        direction_ = 0;
    } else if (direction_ != 0 && restartTransition_) {
        if (!c.TransitionSequence.empty()) {
            shown_ = PickDamageStateVariant(*animation_, entity.DamageState(), c.TransitionSequence);
            // The animation asks for its frame through the callback, so moving the counter is
            // enough to advance the picture, and the sequence needs starting just once per change
            // of direction.
            animation_->PlayFetchIndex(shown_, [this] { return FrameIndex(); });
            showingTransition_ = true;
        }
        restartTransition_ = false;
    }
}

int32_t TransitionOverlay::FrameIndex() const {
    const int32_t frames = animation_->SequenceLength();
    // Without this exit the clamp below would get an upper bound under its lower one, which
    // std::clamp does not allow.
    if (frames < 1) return 0;
    // Wrapping 32-bit arithmetic, as the counter itself; a divisor of -1
    // (Length -2) negates rather than trap on the one quotient that
    // overflows.
    const int32_t product = frames * position_;
    const int32_t divisor = Config().Length + 1;
    // With 6 frames and Length 11 the divisor is 12: position 4 gives 24 / 12 = frame 2, position
    // 10 gives frame 5, and position 12 gives 6, which the clamp brings back to 5.
    const int32_t index = divisor == -1 ? 0 - product : Divide(product, divisor);
    // Past either end the counter asks for a frame the sequence lacks.
    return std::clamp(index, 0, frames - 1);
}

void TransitionOverlay::OnDamageStateChanged(SimEntity&, const DamageEvent& event) {
    // Nothing has been played yet, so there is no sequence to swap.
    if (animation_->CurrentSequence() == nullptr) return;
    std::string variant = PickDamageStateVariant(*animation_, static_cast<int32_t>(event.NewState), shown_);
    // The stored name changes only when the swap took place, so shown_ keeps naming what is on
    // screen.
    if (animation_->ReplaceSequence(variant)) shown_ = std::move(variant);
}

const TypeInfo& TransitionOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TransitionOverlay>("TransitionOverlay")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<DamageStateListener>()
                                      .Interface<NotificationPairListener>();
    return info;
}

} // namespace Veltor::Common
