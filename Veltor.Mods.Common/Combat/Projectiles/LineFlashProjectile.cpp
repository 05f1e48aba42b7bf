/*
 * Keeps a line between muzzle and target alive for a number of ticks, striking repeatedly while it
 * fades. Each Tick first refreshes the muzzle, then the target, then cuts the line at a blocker,
 * and only then deals damage, because each step uses the result of the one before. Renderables
 * draws from the same source_, target_ and ticks_, so the picture matches the last strike test.
 * The line ends when its duration is over and no hit animation is pending.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/LineFlashProjectile.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/LineFlashProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

namespace Veltor::Common {

namespace {

// Scales the alpha linearly with the time left, multiplying before dividing to keep precision:
// alpha 128 with 5 of 10 ticks left gives 64. The duration must not be 0; Renderables calls this
// only while ticks remain.
ArgbColor Faded(ArgbColor colour, int32_t remaining, int32_t duration) {
    const uint32_t alpha = static_cast<uint32_t>(colour.A() * remaining / duration);
    return ArgbColor((colour.Argb & 0x00FFFFFFu) | (alpha << 24));
}

} // namespace

LineFlashProjectile::LineFlashProjectile(const ProjectileArgs& args, const LineFlashProjectileConfig& config,
                                         ArgbColor colour)
    : args_(args), config_(&config), colour_(colour),
      secondaryColour_(config.SecondaryUsesOwnerColour ? FirerColour(args) : config.SecondaryColour),
      source_(args.Source) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw ArgumentNullError("args.Firer");
    target_ = AimWithInaccuracy(args, config.Inaccuracy, config.InaccuracyKind);
    if (!config.HitImage.empty()) {
        const SimulationWorld& world = args.Firer->World();
        if (const SequenceCache* sequences = ShownSequences(world)) {
            animation_ = std::make_unique<SpriteAnimation>(*world.Map(), *sequences, config.HitImage);
            // Set only together with animation_, so Tick and Renderables can test this flag in
            // place of the pointer.
            animationPending_ = true;
        }
    }
    // Both an image and a sequence are needed; with either one empty no launch effect is made.
    hasLaunchEffect_ = !config.LaunchEffectImage.empty() && !config.LaunchEffectSequence.empty();
}

LineFlashProjectile::~LineFlashProjectile() = default;

void LineFlashProjectile::Tick(SimulationWorld& world) {
    // Comes first because the closest-position choice, the blocking test and the strike direction
    // below all start from source_.
    if (args_.CurrentSource) source_ = args_.CurrentSource();
    if (hasLaunchEffect_ && ticks_ == 0) {
        // The effect follows the muzzle; a mount that gives no muzzle source
        // leaves it where the shot started.
        PositionedSpriteEffect::PositionSource at = args_.CurrentSource;
        if (!at) at = [start = args_.Source] { return start; };
        PositionedSpriteEffect::FacingSource facing = args_.CurrentFacing;
        if (!facing) facing = [yaw = args_.Facing] { return yaw; };
        // The task captures the two sources and the config pointer but not the projectile, so it
        // does not depend on this object when it runs at the end of the frame.
        world.AddFrameEndTask([at = std::move(at), facing = std::move(facing), config = config_](SimulationWorld& w) {
            const SequenceCache* sequences = ShownSequences(w);
            if (sequences == nullptr) return;
            w.AddEffect(std::make_unique<PositionedSpriteEffect>(at, facing, w, *sequences, config->LaunchEffectImage,
                                                                 config->LaunchEffectSequence,
                                                                 config->LaunchEffectPalette, false, 0));
        });
    }
    // Once the target is no longer valid for the firer's owner, target_ keeps its last value and
    // the line goes on burning there.
    if (config_->TrackTarget && args_.Target.IsValidFor(args_.Firer->Owner())) {
        if (args_.Weapon->AimsAtCenter) {
            target_ = args_.Target.CenterPosition();
        } else if (const CommandTarget::PositionList positions = args_.Target.Positions();
                   positions != nullptr && !positions->empty()) {
            // Picks the position nearest to the current muzzle, so the choice can change from tick
            // to tick as either side moves. A null or empty list leaves target_ as it was.
            target_ = ClosestPositionTo(*positions, source_);
        }
    }
    Int3Position hit;
    // Runs again on every tick, so an entity that steps into the line later still cuts it. Without
    // tracking, target_ stays at the blocker afterwards.
    if (config_->Blockable &&
        ProjectileBlocker::FindBlockingEntityOnLine(world, args_.Firer->Owner(), source_, target_, config_->Width, hit))
        target_ = hit;
    if (ticks_ < config_->DamageDuration) {
        // Counts down to the next strike: an interval of 3 strikes again three ticks later, and
        // one of 1 or less strikes on each tick inside the damage window.
        --damageCountdown_;
        if (damageCountdown_ <= 0) {
            const TurnAngle yaw = args_.CurrentFacing ? args_.CurrentFacing() : args_.Facing;
            HandOverImpact(args_, CommandTarget::Position(target_), target_, target_ - source_, yaw);
            damageCountdown_ = config_->DamageInterval;
        }
    }
    if (animationPending_) {
        // The animation is started on the first tick and advanced in the same call; its end clears
        // the flag that holds back removal.
        if (ticks_ == 0) animation_->PlayThen(config_->HitSequence, [this] { animationPending_ = false; });
        animation_->Tick();
    }
    ++ticks_;
    // With a Duration of 10 and no hit animation, removal is queued by the call that raises ticks_
    // to 10.
    if (ticks_ >= config_->Duration && !animationPending_) QueueEffectRemoval(world, *this);
}

RenderableList LineFlashProjectile::Renderables(const WorldDrawView& view) const {
    RenderableList items;
    const SimulationWorld& world = args_.Firer->World();
    if (world.NotVisibleAtPosition(target_) && world.NotVisibleAtPosition(source_)) return items;
    // Drops to 0 or below while the line waits only for its hit animation; the beams are then
    // skipped and just the sprite is drawn.
    const int32_t remaining = config_->Duration - ticks_;
    if (remaining > 0) {
        items.push_back(BeamSegment(source_, target_ - source_, config_->DrawMode, config_->Width.Length,
                                    Faded(colour_, remaining, config_->Duration), config_->DepthOffset));
        // Added after the main line, with the same ends and the same fade but its own width,
        // colour, draw mode and depth.
        if (config_->SecondaryLine)
            items.push_back(
                BeamSegment(source_, target_ - source_, config_->SecondaryDrawMode, config_->SecondaryWidth.Length,
                            Faded(secondaryColour_, remaining, config_->Duration), config_->SecondaryDepthOffset));
    }
    if (animationPending_) {
        RenderableList sprite = SpriteRenderables(animation_.get(), view, target_, config_->HitPalette);
        items.insert(items.end(), sprite.begin(), sprite.end());
    }
    return items;
}

} // namespace Veltor::Common
