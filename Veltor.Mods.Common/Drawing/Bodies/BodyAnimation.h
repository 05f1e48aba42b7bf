#pragma once

// An entity's main animated body: one animation, registered with the
// entity's sprite body, that loops the default sequence (in the variant of
// the entity's damage state), plays one-shot, looping or backwards
// sequences on request and returns to the default loop after a one-shot.
// A second animation, never drawn, loops the plain default sequence from
// construction on; the entity's mouse-over bounds come from it, so they
// stay put while other sequences play.
//
// The body starts (intro, then the default loop) each time the component
// becomes enabled. While paused, the default loop stands still; a one-shot
// sequence plays to its end.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/BodySequencePlayer.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityInitContext;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SpriteBody;

class BodyAnimation : public TwoConditionComponent,
                      public TickingComponent,
                      public DamageStateListener,
                      public BodySequencePlayer {
public:
    using Callback = SpriteAnimation::Callback;

    // Facing the zero angle. ArgumentError when the entity has no sprite
    // body (it must come first); InvalidOperationError when the world shows
    // no sprite sequences.
    BodyAnimation(EntityInitContext& init, const BodyAnimationConfig& config);
    BodyAnimation(EntityInitContext& init, const BodyAnimationConfig& config, SpriteAnimation::FacingSource facing);
    ~BodyAnimation() override;

    const BodyAnimationConfig& AnimationConfig() const noexcept { return *config_; }
    const std::string& BodyName() const override { return config_->BodyName; }
    // The settings the body's sequence choices (intro, default loop) follow:
    // its own, unless a derived body shows the look of another kind.
    virtual const BodyAnimationConfig& EffectiveConfig() const { return *config_; }
    SpriteAnimation& Body() const noexcept { return *body_; }
    SpriteAnimation& BoundsAnimation() const noexcept { return *bounds_; }
    SpriteBody& Sprites() const noexcept { return *spriteBody_; }
    // The name of the sequence the body was last told to show (a damage-state
    // variant as shown); empty before the body started.
    const std::string& CurrentSequenceName() const noexcept { return bodyShown_; }

    // The entity's damage-state variant of the sequence name.
    std::string VariantForDamage(const SimEntity& entity, std::string_view name) const;

    // The intro once when there is one, then the default loop.
    virtual void StartBody(SimEntity& entity);
    // The variant once; then ReturnToDefault, then after (when set).
    void PlayOnceThen(SimEntity& entity, std::string_view name, Callback after) override;
    virtual void PlayLooping(SimEntity& entity, std::string_view name);
    // As PlayOnceThen, from the last frame to the first.
    virtual void PlayBackwardsThen(SimEntity& entity, std::string_view name, Callback after);
    virtual void ReturnToDefault(SimEntity& entity);
    // The current sequence's variant for the new state, keeping the frame;
    // nothing before the body has started.
    virtual void OnDamageStateChanged(SimEntity& entity);
    // The named sequence, as it stands, in place of the current one at the
    // same frame position; false (nothing changes) when the image has none.
    bool ReplaceShownSequence(std::string_view name);

    void OnDamageStateChanged(SimEntity& entity, const DamageEvent&) final { OnDamageStateChanged(entity); }
    // Keeps the bounds animation playing.
    void Tick(SimEntity& entity) override;
    // The bounds animation's rectangle at the entity's centre.
    IntRect MouseBounds(const SimEntity& entity, const WorldRenderer& renderer) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    // For derived bodies that show a frame of their own choosing: the named
    // sequence (already the variant to show) at the frame the source gives
    // at each tick, remembered as the body's current sequence.
    void ShowFetchedFrame(const std::string& name, SpriteAnimation::IndexSource index);

private:
    // Plays the variant and remembers its name (sequences do not carry one).
    void Show(SpriteAnimation& animation, std::string& shown, const std::string& name);
    bool PausedOnDefault(const std::string& shown) const;

    const BodyAnimationConfig* config_;
    SimEntity* entity_;
    SpriteBody* spriteBody_;
    std::unique_ptr<SpriteAnimation> body_;
    std::unique_ptr<SpriteAnimation> bounds_;
    std::unique_ptr<OffsetAnimation> placed_;
    // The names of the sequences the two animations were last told to play.
    std::string bodyShown_;
    std::string boundsShown_;
};

} // namespace Veltor::Common
