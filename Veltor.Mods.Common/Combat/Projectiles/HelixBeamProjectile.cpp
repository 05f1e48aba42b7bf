/*
 * Fires a beam that strikes in a single tick and afterwards lingers only as a picture. The
 * constructor fixes the aim point, and ComputeVectors turns it into a forward step, two side axes
 * and a whole number of helix turns, kept in a shared state object. The first Tick hands over the
 * damage; later ones advance the hit animation and the age counter until the beam may be removed.
 * Renderables reads the stored geometry, so the beam stays where it was launched even if the firer
 * moves.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/HelixBeamProjectile.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/HelixBeamProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Geometry/HelixShape.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

namespace Veltor::Common {

namespace {

// 1024 along the vector; a zero vector stays zero.
Int3Offset ToUnit1024(Int3Offset v) {
    if (v == Int3Offset(0, 0, 0)) return v;
    return (v * 1024) / v.Length();
}

} // namespace

HelixBeamProjectile::HelixBeamProjectile(const ProjectileArgs& args, const HelixBeamProjectileConfig& config,
                                         ArgbColor colour, ArgbColor helixColour)
    : args_(args), config_(&config), colour_(colour), helixColour_(helixColour) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw ArgumentNullError("args.Firer");
    target_ = AimWithInaccuracy(args, config.Inaccuracy, config.InaccuracyKind);
    if (!config.HitImage.empty()) {
        const SimulationWorld& world = args.Firer->World();
        // Without sequences no animation is made, and Tick then counts it as already finished.
        if (const SequenceCache* sequences = ShownSequences(world))
            animation_ = std::make_unique<SpriteAnimation>(*world.Map(), *sequences, config.HitImage);
    }
    // Must come after the aim point is set, since it reads target_ and may move it to a blocker.
    ComputeVectors();
}

HelixBeamProjectile::~HelixBeamProjectile() = default;

void HelixBeamProjectile::ComputeVectors() {
    Int3Position hit;
    if (config_->Blockable &&
        ProjectileBlocker::FindBlockingEntityOnLine(args_.Firer->World(), args_.Firer->Owner(), target_, args_.Source,
                                                    config_->BeamWidth, hit))
        target_ = hit;
    const int32_t steps = config_->HelixStepsPerCycle;
    const int32_t pitch = config_->HelixPitch.Length;
    // A full turn is 1024 units, so 16 steps per cycle give 64 units per helix point.
    angleStep_ = TurnAngle(1024 / steps);
    sourceToTarget_ = target_ - args_.Source;
    const int32_t length = sourceToTarget_.Length();
    if (length == 0) {
        // A beam onto its own muzzle has no direction: no turns to draw.
        forwardStep_ = leftVector_ = upVector_ = Int3Offset(0, 0, 0);
        cycleCount_ = 0;
    } else {
        // Scales to one pitch and to one step in a single division, so rounding happens once: a
        // beam of (1300, 0, 0) with pitch 512 and 16 steps gives 665600 / 20800 = 32 along X.
        forwardStep_ = (sourceToTarget_ * pitch) / (length * steps);
        const Int3Offset f = forwardStep_;
        leftVector_ = ToUnit1024(Int3Offset(f.Y, -f.X, 0));
        // Perpendicular to both the forward step and the left axis. For a vertical step X and Y
        // are 0, so both axes are zero, which is why ToUnit1024 tests for zero before it divides.
        upVector_ = ToUnit1024(Int3Offset(-(f.X * f.Z), -(f.Z * f.Y), f.X * f.X + f.Y * f.Y));
        // Rounds up: length 1300 with pitch 512 gives 2 + 1 = 3 turns.
        cycleCount_ = length / pitch + (length % pitch != 0 ? 1 : 0);
        // The drawn beam can run past the target: 3 turns of 16 steps of 32 reach 1536 for a
        // length of 1300. The strike in Tick uses target_, which keeps the unrounded end.
        sourceToTarget_ = forwardStep_ * (cycleCount_ * steps);
    }
    auto beam = std::make_shared<HelixBeamState>();
    beam->Colour = helixColour_;
    beam->Cycles = cycleCount_;
    beam->Step = forwardStep_;
    beam->AxisA = leftVector_;
    beam->AxisB = upVector_;
    beam->TurnStep = angleStep_;
    beam_ = std::move(beam);
}

void HelixBeamProjectile::Tick(SimulationWorld& world) {
    if (ticks_ == 0) {
        if (animation_ != nullptr)
            animation_->PlayThen(config_->HitSequence, [this] { animationDone_ = true; });
        else
            animationDone_ = true;
        const Int3Offset direction = target_ - args_.Source;
        if (config_->DamageAlongBeam) {
            for (SimEntity* entity : FindEntitiesOnLine(world, args_.Source, target_, config_->BeamWidth, false))
                HandOverImpact(args_, CommandTarget::Entity(entity->shared_from_this()), entity->CenterPosition(),
                               direction, args_.Facing);
        } else {
            HandOverImpact(args_, CommandTarget::Position(target_), target_, direction, args_.Facing);
        }
    }
    if (animation_ != nullptr) animation_->Tick();
    const int32_t t = ticks_;
    ticks_ = t + 1;
    // Here t is the age before this call, so a Duration of 15 allows removal from the 17th call
    // on, or later if the hit animation is still playing.
    if (t > config_->Duration && animationDone_) QueueEffectRemoval(world, *this);
}

ArgbColor HelixBeamProjectile::BandColour() const noexcept {
    // The alpha byte moves by the per-tick amount and wraps, as the rules
    // have it; the default settings stay in range.
    const uint32_t change = static_cast<uint32_t>(config_->BeamAlphaPerTick * ticks_) << 24;
    // Only the top byte of the change is set, so the colour channels stay untouched and a carry
    // out of the alpha drops off: alpha 0x80 at tick 4 with -8 per tick becomes 0x60.
    return ArgbColor(colour_.Argb + change);
}

RenderableList HelixBeamProjectile::Renderables(const WorldDrawView& view) const {
    RenderableList items;
    const SimulationWorld& world = args_.Firer->World();
    // One visible end is enough to draw the whole beam.
    if (world.NotVisibleAtPosition(target_) && world.NotVisibleAtPosition(args_.Source)) return items;
    if (ticks_ < config_->Duration) {
        items.push_back(BeamHelix(args_.Source, config_->BeamDepthOffset, beam_, config_->Helix(), ticks_));
        items.push_back(BeamSegment(args_.Source, sourceToTarget_, config_->BeamDrawMode, config_->BeamWidth.Length,
                                    BandColour(), config_->BeamDepthOffset));
    }
    // Kept outside the duration test, so the hit sprite can outlast the band and the helix.
    if (animation_ != nullptr) {
        RenderableList sprite = SpriteRenderables(animation_.get(), view, target_, config_->HitPalette);
        items.insert(items.end(), sprite.begin(), sprite.end());
    }
    return items;
}

} // namespace Veltor::Common
