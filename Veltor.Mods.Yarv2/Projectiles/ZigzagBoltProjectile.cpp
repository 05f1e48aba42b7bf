/*
 * Lays out jagged bolts at launch, strikes on the first tick and shakes the bolts as they are
 * drawn. The constructor builds one point list per colour and two side vectors across the line of
 * fire. Tick uses ticks_ both to do the first-tick work once and to end the effect, while
 * Renderables moves the stored points along the side vectors and shares the lists with the draw
 * items.
 */
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectile.h"

#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/DrawItems/ZigzagBoltDrawItem.h"
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectileConfig.h"

#include <cmath>

namespace Veltor::Yarv2 {

namespace {

// The __extension__ mark keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ using ZigzagWide = __int128;
__extension__ using ZigzagWideUnsigned = unsigned __int128;

// Whole-number square root, rounded down. The floating-point root is only a first guess; the two
// loops move it until root squared fits and the next square does not. For 24 the guess is 4, and
// 16 <= 24 < 25 keeps it.
uint64_t ZigzagSqrt(ZigzagWideUnsigned value) {
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<long double>(value)));
    while (root > 0 && static_cast<ZigzagWideUnsigned>(root) * root > value) --root;
    while (static_cast<ZigzagWideUnsigned>(root + 1) * (root + 1) <= value) ++root;
    return root;
}

// The vector scaled to 1024 along it, or zero for a zero vector. The
// products of the side vectors outgrow 32 bits on long shots, so the
// components come in wide and are only narrowed once scaled.
Int3Offset ZigzagUnit(ZigzagWide x, ZigzagWide y, ZigzagWide z) {
    // The largest component passed in is a sum of two 32-bit squares, up to 2^63, so its square
    // still fits the signed type; the sum is then taken unsigned for the extra room.
    const ZigzagWideUnsigned squared = static_cast<ZigzagWideUnsigned>(x * x) + static_cast<ZigzagWideUnsigned>(y * y) +
                                       static_cast<ZigzagWideUnsigned>(z * z);
    const uint64_t length = ZigzagSqrt(squared);
    if (length == 0) return Int3Offset(0, 0, 0);
    const auto wideLength = static_cast<ZigzagWide>(length);
    // Multiplying before dividing keeps the precision: (3000, 4000, 0) has length 5000 and becomes
    // (614, 819, 0), the fractions being cut off.
    return Int3Offset(static_cast<int32_t>(x * 1024 / wideLength), static_cast<int32_t>(y * 1024 / wideLength),
                      static_cast<int32_t>(z * 1024 / wideLength));
}

} // namespace

ZigzagBoltProjectile::ZigzagBoltProjectile(const ProjectileArgs& args, const ZigzagBoltProjectileConfig& config)
    : args_(args), config_(&config) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw NullReferenceError("A zigzag bolt needs the entity that fired it.");
    const ParticipantObject* owner = args.Firer->Owner();
    if (owner == nullptr) throw NullReferenceError("A zigzag bolt needs the owner of the entity that fired it.");
    random_ = &args.Firer->World().LocalRandom();

    // A copy, since the config is shared by all its launches. The owner's bolts go in last, and so
    // come last in the drawing list too.
    std::vector<ArgbColor> colours = config.Colours;
    for (int32_t i = 0; i < config.OwnerColourBolts; ++i) colours.push_back(owner->Colour());
    target_ = args.PassiveTarget;
    source_ = args.Source;
    hasLaunchEffect_ = !config.LaunchEffectImage.empty() && !config.LaunchEffectSequence.empty();

    const Int3Offset d = target_ - source_;
    if (config.Distortion.Length != 0) {
        const ZigzagWide dx = d.X, dy = d.Y, dz = d.Z;
        // Both vectors stand at right angles to the shot. For d = (1000, 0, 0) left_ is (0, -1024,
        // 0) and up_ is (0, 0, 1024). A vertical shot has no left_, so its points shift along a
        // single diagonal; a shot of no length leaves both at zero.
        left_ = ZigzagUnit(dy, -dx, 0);
        if (left_ != Int3Offset(0, 0, 0))
            up_ = ZigzagUnit(-dx * dz, -dy * dz, dx * dx + dy * dy);
        else
            up_ = ZigzagUnit(dz, dz, 0); // straight up or down
    }

    // The number of inner points. Length 1000 with segments of 320 gives 999 / 320 = 3, hence five
    // points and four pieces; the minus one keeps an exact 960 at three pieces instead of four.
    const int32_t n = (d.Length() - 1) / config.SegmentLength.Length;
    const int32_t range = config.PitchRange.Angle();
    for (const ArgbColor colour : colours) {
        auto points = std::make_shared<PointList>(static_cast<std::size_t>(n) + 2);
        (*points)[0] = source_;
        (*points)[static_cast<std::size_t>(n) + 1] = target_;
        // Drawn once per bolt, outside the point loop, so that all points of a bolt lie on one
        // arc. Taking off half the range centres the draws on level.
        const TurnAngle pitch(random_->Next(range) - range / 2);
        for (int32_t j = 1; j <= n; ++j)
            (*points)[static_cast<std::size_t>(j)] = Int3Position::LerpQuadratic(source_, target_, pitch, j, n + 1);
        bolts_.push_back({colour, std::move(points)});
    }
}

void ZigzagBoltProjectile::Tick(SimulationWorld& world) {
    if (hasLaunchEffect_ && ticks_ == 0) {
        Common::PositionedSpriteEffect::PositionSource at = args_.CurrentSource;
        if (!at) at = [start = args_.Source] { return start; };
        Common::PositionedSpriteEffect::FacingSource facing = args_.CurrentFacing;
        if (!facing) facing = [yaw = args_.Facing] { return yaw; };
        // The task takes the position, the facing and the config with it instead of this: with a
        // Duration of 1 the projectile is queued for removal in this same tick.
        world.AddFrameEndTask([at = std::move(at), facing = std::move(facing), config = config_](SimulationWorld& w) {
            const SequenceCache* sequences = Common::ShownSequences(w);
            if (sequences == nullptr) return;
            w.AddEffect(std::make_unique<Common::PositionedSpriteEffect>(
                at, facing, w, *sequences, config->LaunchEffectImage, config->LaunchEffectSequence,
                config->LaunchEffectPalette, false, 0));
        });
    }
    // Has to run before ticks_ is raised, or the strike would never happen.
    if (ticks_ == 0) {
        Common::HandOverImpact(args_, CommandTarget::Position(target_), target_, target_ - source_, args_.Facing);
        Common::MatchActivity::Note(*args_.Firer, Common::MatchActivity::Beam);
    }
    ++ticks_;
    if (ticks_ >= config_->Duration) Common::QueueEffectRemoval(world, *this);
}

RenderableList ZigzagBoltProjectile::Renderables(const WorldDrawView&) const {
    RenderableList items;
    const SimulationWorld& world = args_.Firer->World();
    if (world.NotVisibleAtPosition(target_) && world.NotVisibleAtPosition(source_)) return items;
    if (ticks_ >= config_->Duration) return items;
    // Without distortion no point can move: nothing is drawn for it.
    const int32_t distortion = config_->Distortion.Length;
    for (const Bolt& bolt : bolts_) {
        PointList& points = *bolt.Points;
        // The first and last points are skipped, so the bolt stays fixed to source and target.
        // This method is const, yet it changes the points through their shared pointer, and each
        // call shifts them again.
        for (std::size_t i = 1; distortion != 0 && i + 1 < points.size(); ++i) {
            const TurnAngle angle = TurnAngle::FromDegrees(random_->Next(360));
            const int64_t amount = random_->Next(distortion);
            const int64_t along = amount * angle.Cos();
            const int64_t across = amount * angle.Sin();
            const auto step = [&](int32_t l, int32_t u) {
                // Dividing by 1048576 takes out two factors of 1024, one from the side vector and
                // one from the cosine or sine. An amount of 100 at angle 0 with a left_ part of
                // -1024 gives -100.
                return static_cast<int32_t>(l * along / 1048576 + u * across / 1048576);
            };
            points[i] = points[i] + Int3Offset(step(left_.X, up_.X), step(left_.Y, up_.Y), step(left_.Z, up_.Z));
        }
        items.push_back(
            std::make_shared<ZigzagBoltDrawItem>(bolt.Points, config_->DepthOffset, config_->Width, bolt.Colour));
    }
    return items;
}

} // namespace Veltor::Yarv2
