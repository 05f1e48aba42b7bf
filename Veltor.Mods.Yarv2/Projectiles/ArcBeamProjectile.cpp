/*
 * Runs a beam that strikes on its first tick and then stays visible while it fades. The
 * constructor fixes the end point, spread included, and prepares the optional hit animation. Each
 * Tick may move the end point to follow the target or stop at a blocker, and the first one also
 * hands over the impact. Renderables draws from the same target_ and ticks_, so what is shown
 * follows the last tick. The projectile asks for its removal once both the beam's duration and the
 * animation are over.
 */
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectile.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/DrawItems/ArcBeamDrawItem.h"
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectileConfig.h"

namespace Veltor::Yarv2 {

// Only a pointer to config is kept, so the config must outlive the projectile.
ArcBeamProjectile::ArcBeamProjectile(const ProjectileArgs& args, const ArcBeamProjectileConfig& config,
                                     ArgbColor colour)
    : args_(args), config_(&config), colour_(colour), source_(args.Source), target_(args.PassiveTarget) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw NullReferenceError("An arc beam needs the entity that fired it.");
    SimulationWorld& world = args.Firer->World();
    if (config.Inaccuracy.Length > 0) {
        const int32_t inaccuracy = Common::ApplyPercentModifiers(config.Inaccuracy.Length, args.InaccuracyModifiers);
        const int64_t range = (target_ - source_).Length();
        // The spread and the offset it scales pass 32 bits on long shots;
        // a wrapped spread would move the impact.
        const int64_t spread = Divide<int64_t>(range * inaccuracy, args.Weapon->Range.Length);
        const Int3Offset bell = Int3Offset::FromRandomSamples(world.SharedRandom(), 2);
        // The product is 64-bit because spread is. With a spread of 256, a component of 512 moves
        // the target by 512 x 256 / 1024 = 128.
        const auto scaled = [spread](int32_t c) { return static_cast<int32_t>(c * spread / 1024); };
        target_ = target_ + Int3Offset(scaled(bell.X), scaled(bell.Y), scaled(bell.Z));
    }
    // animation_ stays null without an image or without sequences to show, and Tick then counts
    // the animation as ended.
    if (!config.HitAnimationImage.empty())
        if (const SequenceCache* sequences = Common::ShownSequences(world))
            animation_ = std::make_unique<SpriteAnimation>(*world.Map(), *sequences, config.HitAnimationImage);
}

ArcBeamProjectile::~ArcBeamProjectile() = default;

void ArcBeamProjectile::Tick(SimulationWorld& world) {
    // When the target is no longer valid, target_ keeps its last value and the beam stays there.
    // Tracking replaces target_ whole, including any offset the constructor added.
    if (config_->TrackTarget && args_.Target.IsValidFor(args_.Firer->Owner())) {
        if (args_.Weapon->AimsAtCenter) {
            target_ = args_.Target.CenterPosition();
        } else if (const CommandTarget::PositionList positions = args_.Target.Positions();
                   positions != nullptr && !positions->empty()) {
            target_ = ClosestPositionTo(*positions, source_);
        }
    }
    Int3Position hit;
    // Searched after tracking, so that the line tested is the current one. The shortened end is
    // stored in target_: without tracking, the beam does not grow back if the blocker goes away.
    if (config_->Blockable && Common::ProjectileBlocker::FindBlockingEntityOnLine(world, args_.Firer->Owner(), source_,
                                                                                  target_, config_->Width, hit))
        target_ = hit;
    // Done once, after tracking and blocking have settled target_, so the impact lands where the
    // beam is drawn to end. Later ticks can move the drawn end but cause no second impact.
    if (!impacted_) {
        if (animation_ == nullptr)
            animationEnded_ = true;
        else
            animation_->PlayThen(config_->HitAnimationSequence, [this] { animationEnded_ = true; });
        Common::HandOverImpact(args_, CommandTarget::Position(target_), target_, target_ - source_, args_.Facing);
        Common::MatchActivity::Note(*args_.Firer, Common::MatchActivity::Beam);
        impacted_ = true;
    }
    if (animation_ != nullptr) animation_->Tick();
    ++ticks_;
    // Both conditions are needed: with a Duration of 10 and an animation of 25 ticks, the beam
    // vanishes first and the projectile stays until the animation has ended.
    if (ticks_ >= config_->Duration && animationEnded_) Common::QueueEffectRemoval(world, *this);
}

ArgbColor ArcBeamProjectile::FadedColour() const {
    // Fades linearly: an alpha of 200 after 4 of 10 ticks becomes 200 x 6 / 10 = 120. Renderables
    // calls this only while ticks_ is below Duration, which keeps the result from going negative.
    const auto alpha =
        static_cast<uint32_t>(static_cast<int64_t>(colour_.A()) * (config_->Duration - ticks_) / config_->Duration);
    return ArgbColor((colour_.Argb & 0x00FFFFFFu) | (alpha << 24));
}

RenderableList ArcBeamProjectile::Renderables(const WorldDrawView& view) const {
    RenderableList items;
    const SimulationWorld& world = args_.Firer->World();
    // Nothing is drawn only when both ends are hidden; one visible end is enough to show the whole
    // beam.
    if (world.NotVisibleAtPosition(target_) && world.NotVisibleAtPosition(args_.Source)) return items;
    if (ticks_ < config_->Duration)
        items.push_back(std::make_shared<ArcBeamDrawItem>(args_.Source, target_, config_->DepthOffset,
                                                          config_->LaunchAngle, FadedColour(), config_->Width,
                                                          config_->Segments));
    // Drawn independently of the beam, so the hit animation can outlast it, and it follows target_
    // when that moves.
    if (animation_ != nullptr) {
        RenderableList sprite =
            Common::SpriteRenderables(animation_.get(), view, target_, config_->HitAnimationPalette);
        items.insert(items.end(), sprite.begin(), sprite.end());
    }
    return items;
}

} // namespace Veltor::Yarv2
