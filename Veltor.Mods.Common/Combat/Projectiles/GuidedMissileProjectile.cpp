/*
 * Steers a missile from its launch to its burst. The constructor settles lock-on, aim error and
 * range, then ChooseLaunch picks the speed and pitch. On each tick Tick follows the target, moves
 * the missile through HomingMove or FreeFlightMove, and tests whether it bursts. HomingMove scans
 * the terrain ahead, lets VerticalFacing choose a pitch and adjust speed_, and turns both facings
 * within their rates. Pitches are facings of 256 to the circle, and loopRadius_ must match speed_
 * whenever guidance reads it, so the two are changed together.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectile.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/MissileJammer.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Effects/SmokeTrail.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// Sine, cosine and tangent of a facing, times 1024.
int32_t S(int32_t k) { return TurnAngle::FromFacing(k).Sin(); }
int32_t C(int32_t k) { return TurnAngle::FromFacing(k).Cos(); }
// Has no finite value at 64, straight up, which is why the pitch search in InclineFacing stops at
// 63.
int32_t T(int32_t k) { return TurnAngle::FromFacing(k).Tan(); }

// The low 8 bits read as -128..127.
int32_t SignedByte(int32_t facing) { return static_cast<int8_t>(static_cast<uint8_t>(facing & 255)); }

// lo when below it, else hi when above it; defined (and lo winning) when
// limits from the rules cross.
int32_t GuidedMissileClamp(int32_t value, int32_t lo, int32_t hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

// |value| wrapping as the rest of the arithmetic does.
int32_t WrapAbs(int32_t value) { return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value; }

int32_t Sign(int32_t value) { return (value > 0) - (value < 0); }

// The arc tangent is not defined for the smallest int32, which only wrapped
// sums of absurd sizes reach: one step up keeps the direction.
int32_t Tame(int32_t value) { return value == std::numeric_limits<int32_t>::min() ? value + 1 : value; }

TurnAngle YawOf(int32_t x, int32_t y) { return Int3Offset(Tame(x), Tame(y), 0).Yaw(); }

// The facing of (x, y) in the pitch plane; v for the zero offset.
int32_t PitchFacing(int32_t x, int32_t y, int32_t v) {
    // The zero offset has no direction, so the current pitch is kept. Dividing by 4 turns an angle
    // of 1024 to the circle into a facing of 256.
    if (x == 0 && y == 0) return v;
    return YawOf(x, y).Angle() / 4;
}

Int3Offset Turned(Int3Offset offset, const IntRotation& rotation) { return offset.Rotate(rotation); }

// The loop centre for pitch k in the (distance ahead, height) plane.
Int3Offset LoopCentre(int32_t r, int32_t k) {
    // At k = 64, straight up, the rotation is zero and the centre lies at (r, 0), level ahead; for
    // any pitch it is about r away from the missile.
    return Turned(Int3Offset(r, 0, 0), IntRotation(TurnAngle::Zero, TurnAngle::Zero, TurnAngle::FromFacing(64 - k)));
}

// The floor root, or none where a product the guidance builds has turned
// negative (no solution there).
std::optional<int32_t> RootOf(int32_t product) {
    if (product < 0) return std::nullopt;
    return IntegerSqrt(product);
}

} // namespace

GuidedMissileProjectile::GuidedMissileProjectile(const GuidedMissileProjectileConfig& config,
                                                 const ProjectileArgs& args)
    : config_(&config), args_(args) {
    // The firer leads to the world and its generator, so both checks come before any other use of
    // args.
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw NullReferenceError("The shot has no firer.");
    SimulationWorld& world = args.Firer->World();
    MtRandom& random = world.SharedRandom();

    position_ = args.Source;
    target_ = args.PassiveTarget;
    // Guidance works in 256 facings to the circle while TurnAngle has 1024, so 512 becomes 128.
    horizontalFacing_ = args.Facing.Angle() / 4;
    facing_ = args.Facing;
    gravity_ = Int3Offset(0, 0, -config.Gravity.Length);

    // A RangeLimit of 0 takes over the weapon's range. A negative one is passed on, and Tick
    // treats a negative rangeLimit_ as no limit.
    int32_t range = config.RangeLimit.Length == 0 ? args.Weapon->Range.Length : config.RangeLimit.Length;
    rangeLimit_ = ApplyPercentModifiers(range, args.RangeModifiers);

    maximumSpeed_ = config.MaximumSpeed.Length;
    // A negative speed setting stands for the maximum speed, which must therefore be set first.
    minimumLaunchSpeed_ = config.MinimumLaunchSpeed.Length < 0 ? maximumSpeed_ : config.MinimumLaunchSpeed.Length;
    launchSpeed_ = config.LaunchSpeed.Length < 0 ? maximumSpeed_ : config.LaunchSpeed.Length;
    minimumLaunchAngle_ = config.MinimumLaunchAngle;
    maximumLaunchAngle_ = config.MaximumLaunchAngle;

    // A probability of 0 still locks on when the draw is 0.
    lockedOn_ = random.Next(100) <= config.LockOnProbability;

    int32_t inaccuracy =
        lockedOn_ && config.LockOnInaccuracy.Length >= 0 ? config.LockOnInaccuracy.Length : config.Inaccuracy.Length;
    // Only the offset from the target is kept, not the scattered point, so that the same error can
    // be added to a target that moves.
    if (inaccuracy > 0)
        inaccuracyOffset_ =
            AimWithInaccuracy(args, WorldLength(inaccuracy), config.InaccuracyKind) - args.PassiveTarget;

    // ChooseLaunch reads position_, target_, inaccuracyOffset_, horizontalFacing_ and the launch
    // limits, so it has to come after all of them; AlongFacings in turn needs the pitch it
    // returns.
    Launch launch = ChooseLaunch(world);
    speed_ = launch.Speed;
    verticalFacing_ = launch.VerticalFacing;
    velocity_ = AlongFacings(speed_);

    if (!config.Image.empty()) {
        // Drawn whether or not this world shows sprites, so that every
        // participant's generator stays in step.
        std::optional<std::string> sequence = RandomElementOrDefault(config.Sequences, random);
        // The callback reads facing_ through this, so the sprite follows later turns; the missile
        // must stay at its address for as long as the animation lives.
        animation_ = MakeShotAnimation(world, config.Image, [this] { return facing_; });
        if (animation_ != nullptr && sequence) animation_->PlayRepeating(*sequence);
    }
    contrail_ = MakeContrail(config.Contrail(), args);

    SmokeTrailSettings smoke;
    smoke.Image = config.TrailImage;
    smoke.Sequences = config.TrailSequences;
    smoke.Palette = config.TrailPalette;
    smoke.PlayerPalette = config.TrailPaletteIsPlayerPalette;
    smoke.Interval = config.TrailInterval;
    smoke_ = std::make_unique<SmokeTrail>(std::move(smoke), ShownSequences(world), 0);

    palette_ = ShotPaletteName(config.Palette, config.PaletteIsPlayerPalette, args.Firer.get());
    if (config.Shadow) shadow_ = ShadowTint::Of(config.ShadowColour);
}

GuidedMissileProjectile::~GuidedMissileProjectile() = default;

int32_t GuidedMissileProjectile::VerticalRate() const noexcept { return config_->VerticalRateOfTurn.Angle() / 4; }

// The radius of the circle flown when the pitch turns by rate facings per tick. One facing is
// 1/256 of a circle, and 6400 / 157 is close to 256 / (2 pi). A speed of 100 and a rate of 5 give
// 640000 / 785 = 815.
int32_t GuidedMissileProjectile::LoopRadius(int32_t speed, int32_t rate) { return Divide(speed * 6400, rate * 157); }

// Expects the predicate to hold up to some value and fail above it, and returns the last value
// where it holds. Neither bound is tested itself: if nothing between them passes, lo comes back.
// For 0 to 8 with a predicate true below 5 it tries 4, 6 and 5 and returns 4.
int32_t GuidedMissileProjectile::BinarySearch(int32_t lo, int32_t hi, const std::function<bool(int32_t)>& predicate) {
    while (hi - lo > 1) {
        int32_t mid = (lo + hi) / 2;
        if (predicate(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// Height gained at distance dp when the missile pulls up from level along a circle of radius r to
// pitch k and then climbs straight on. For k = 32, r = 1000 and dp = 2000 the arc gains about 292
// and uses up 707 of the distance; the remaining 1293 at 45 degrees add as much, about 1585 in
// all.
int32_t GuidedMissileProjectile::LoopHeight(int32_t k, int32_t r, int32_t dp) {
    return r * (1024 - C(k)) / 1024 + T(k) * (dp - S(k) * r / 1024) / 1024;
}

bool GuidedMissileProjectile::ArcClearsHeight(int32_t k, int32_t r, int32_t dp, int32_t h) {
    return LoopHeight(k, r, dp) >= h;
}

// Whether the part of the loop between pitch k and straight up still spans the distance dp. With r
// = 1000 that is 1000 from level flight but only about 292 from k = 32.
bool GuidedMissileProjectile::LoopRunReaches(int32_t k, int32_t r, int32_t dp) {
    if (k < 0) return false;
    return (1024 - S(k)) * r / 1024 >= dp;
}

// Whether the point, taken 64 higher as a margin, lies within the loop circle belonging to pitch
// k. Pitches above 64 use the centre for 64.
bool GuidedMissileProjectile::ArcReachesPoint(int32_t k, int32_t r, int32_t x, int32_t y) {
    Int3Offset centre = Turned(
        Int3Offset(r, 0, 0), IntRotation(TurnAngle::Zero, TurnAngle::Zero, TurnAngle::FromFacing(std::max(64 - k, 0))));
    return (Int3Offset(x, y + 64, 0) - centre).Length() <= r;
}

// Turns the shorter way round by at most rate, and lands on the goal when it is nearer than that.
// From 250 to 10 at rate 5 the ways are 240 and 16, so the result is 255; from 10 to 250 it is 5.
// The mask keeps the result in 0 to 255.
int32_t GuidedMissileProjectile::LimitTurn(int32_t current, int32_t goal, int32_t rate) {
    int32_t a = (current - goal) & 255;
    int32_t b = (goal - current) & 255;
    // At exactly half a turn the turn goes the negative way.
    if (a >= rate && b >= rate) goal = b < a ? current + rate : current - rate;
    return goal & 255;
}

void GuidedMissileProjectile::SetFlight(int32_t state, bool loopMode, int32_t speed, Int3Position position) noexcept {
    state_ = state;
    loopMode_ = loopMode;
    speed_ = speed;
    loopRadius_ = LoopRadius(speed, VerticalRate());
    position_ = position;
}

void GuidedMissileProjectile::ChangeSpeed(int32_t sign) {
    // Speed stays between 0 and the maximum. The radius is worked out again at once because the
    // guidance formulas take it as belonging to the current speed.
    speed_ = GuidedMissileClamp(speed_ + config_->Acceleration.Length * sign, 0, maximumSpeed_);
    loopRadius_ = LoopRadius(speed_, VerticalRate());
}

// Pitch is applied before yaw: the vector starts along -Y, is tilted about the sideways axis and
// only then turned to the heading. The other way round, the tilt would act about a world axis and
// bend the heading.
Int3Offset GuidedMissileProjectile::AlongFacings(int32_t length) const {
    Int3Offset pitched = Turned(Int3Offset(0, -length, 0),
                                IntRotation(TurnAngle::FromFacing(verticalFacing_), TurnAngle::Zero, TurnAngle::Zero));
    return Turned(pitched, IntRotation(TurnAngle::Zero, TurnAngle::Zero, TurnAngle::FromFacing(horizontalFacing_)));
}

bool GuidedMissileProjectile::TargetIsValid() const {
    return args_.Target.IsValidFor(args_.Firer != nullptr ? args_.Firer->Owner() : nullptr);
}

// Launch -------------------------------------------------------------------

GuidedMissileProjectile::TerrainScan GuidedMissileProjectile::ScanTerrainAhead(const SimulationWorld& world,
                                                                               int32_t x) const {
    TerrainScan scan;
    const GridMap* map = world.Map();
    if (map == nullptr) return scan;
    const Int3Offset step = Turned(
        Int3Offset(0, -32, 0), IntRotation(TurnAngle::Zero, TurnAngle::Zero, TurnAngle::FromFacing(horizontalFacing_)));
    Int3Position p = position_;
    // Looks no further than the target or four loop radii, whichever is nearer, so loopRadius_
    // must be up to date before a scan. A limit of 100 gives four samples, at 32, 64, 96 and 128.
    const int32_t limit = std::min(4 * loopRadius_, x);
    if (limit <= -32) return scan;
    const int32_t n = limit / 32 + 1;
    int32_t previous = 0;
    int32_t distance = 32;
    // About 32 samples fall in each cell: its height is looked up once.
    std::optional<PackedCell> lastCell;
    int32_t height = 0;
    for (int32_t i = 0; i < n; ++i) {
        p = p + step;
        const PackedCell cell = map->CellOfPosition(p);
        if (cell != lastCell) {
            // The scan ends at the edge of the map and keeps what it has found so far.
            if (!map->Contains(cell)) break;
            lastCell = cell;
            height = map->Heights()[cell] * 512;
        }
        // Being strictly greater, the test keeps the nearest of several equal peaks.
        if (height > scan.PeakHeight) {
            scan.PeakHeight = height;
            scan.PeakDistance = distance;
        }
        // Remembers the last step in the terrain and the height in front of it. If ground at 0
        // rises to 1024 at distance 640 and falls back at 1664, the result is 1664 and 1024, while
        // the peak stays at 640.
        if (height != previous) {
            scan.LastChangeDistance = distance;
            scan.HeightBeforeLastChange = previous;
            previous = height;
        }
        distance += 32;
    }
    return scan;
}

GuidedMissileProjectile::Launch GuidedMissileProjectile::ChooseLaunch(const SimulationWorld& world) {
    // Set before anything else because the terrain scan and the incline formulas below read
    // loopRadius_.
    speed_ = launchSpeed_;
    loopRadius_ = LoopRadius(speed_, VerticalRate());
    const Int3Offset d = (target_ + inaccuracyOffset_) - position_;
    const int32_t x = d.HorizontalLength();
    TerrainScan scan;
    if (config_->TerrainAware) scan = ScanTerrainAhead(world, x);
    const int32_t h = scan.PeakHeight - position_.Z;
    // The peak ahead is at least as high as the missile, so the launch has to clear it first.
    // Otherwise the missile is pointed at the aim point within the launch limits, or no lower than
    // level when raised ground comes before the last terrain step.
    if (config_->TerrainAware && h >= 0 && scan.PeakDistance > 0) return ChooseInclineLaunch(scan.PeakDistance, h, x);

    const int32_t lowest = SignedByte(minimumLaunchAngle_.Angle() / 4);
    if (scan.HeightBeforeLastChange == 0) {
        int32_t w = YawOf(-d.Z, -x).Angle() / 4;
        // Just below level counts as level.
        w = w == 255 ? 0 : SignedByte(w);
        return {launchSpeed_, GuidedMissileClamp(w, lowest, SignedByte(maximumLaunchAngle_.Angle() / 4))};
    }
    return {launchSpeed_, std::max(0, lowest)};
}

GuidedMissileProjectile::Launch GuidedMissileProjectile::ChooseInclineLaunch(int32_t dp, int32_t h, int32_t x) {
    const int32_t rate = VerticalRate();
    const int32_t v = maximumLaunchAngle_.Angle() / 4;
    // r1 is the radius whose loop from the steepest pitch just spans the way to the peak; r2 is
    // the one at which InclineFacing's room estimate just equals the distance to the target.
    const int32_t r1 = Divide(dp * 1024, 1024 - S(v));
    const int32_t r2 = Divide((dp + x) * 1024, 4096 - 2 * S(v));
    const int32_t rMin = std::min(r1, r2);
    // The speed whose loop radius is rMin.
    const int32_t slowest = GuidedMissileClamp(rMin * rate * 157 / 6400, minimumLaunchSpeed_, launchSpeed_);
    // Bit 128 marks a pitch below level: if even the highest allowed launch points down, no climb
    // can be searched for.
    if ((v & 128) != 0) return {slowest, v};

    const int32_t r = loopRadius_;
    // The launch speed is enough at the steepest pitch, so it is kept and only the pitch is
    // lowered. The search returns the last pitch that is too low, hence the + 1.
    if (ArcClearsHeight(v, r, dp, h) || ArcReachesPoint(v, r, dp, h)) {
        // The steepest pitch is enough: look for the lowest one that is.
        int32_t k = BinarySearch(std::max(0, SignedByte(minimumLaunchAngle_.Angle() / 4)), SignedByte(v),
                                 [&](int32_t pitch) { return LoopHeight(pitch, r, dp) < h; });
        return {launchSpeed_, k + 1};
    }
    // Keep the steepest pitch and slow down for a tighter loop.
    int32_t speed = BinarySearch(slowest, launchSpeed_, [&](int32_t s) {
        int32_t radius = LoopRadius(s, rate);
        return ArcClearsHeight(v, radius, dp, h) || ArcReachesPoint(v, radius, dp, h);
    });
    return {speed, v};
}

// Vertical guidance ----------------------------------------------------------

int32_t GuidedMissileProjectile::VerticalFacing(int32_t dp, int32_t h, int32_t x, int32_t lc, int32_t hb, int32_t dz,
                                                int32_t v, bool passedBy) {
    const int32_t rate = VerticalRate();
    const int32_t r = loopRadius_;
    // Climb over the terrain ahead.
    if (config_->TerrainAware && h >= 0 && !loopMode_) return InclineFacing(dp, h, x, v);

    // Cruise above the terrain ahead while far from the target.
    if (3 * r < x && state_ != TerminalApproach) {
        const int32_t c = config_->CruiseAltitude.Length;
        int32_t w = PitchFacing(-h - c, -speed_, v);
        // A pitch below level comes back as a large facing such as 240, which would clamp to +rate
        // and climb. Negated to -240 it clamps to -rate, so a missile that is too high descends.
        if (c < -h) w = -w;
        int32_t result = GuidedMissileClamp(w, -rate, rate);
        ChangeSpeed(+1);
        return result;
    }

    state_ = TerminalApproach;
    // Straight at the aim point.
    if (target_.Z > hb && !loopMode_) {
        int32_t w = PitchFacing(-dz, -x, v);
        // On level ground the speed is matched to the room left: reach is the horizontal run the
        // loop needs to get to the target's height. With v = 0, r = 1000 and dz = -400, t is 600
        // and reach is 800, so a target 2000 away lets the missile speed up and one 700 away makes
        // it brake.
        if (hb == 0) {
            int32_t t = GuidedMissileClamp(C(v) * r / 1024 - WrapAbs(dz), 0, r);
            // (r + t)(r - t) is not negative unless an absurd radius wrapped it.
            int32_t reach = RootOf((r + t) * (r - t)).value_or(0) - Sign(dz) * (S(v) * r / 1024);
            ChangeSpeed(reach < x ? +1 : -1);
        }
        return w;
    }

    loopMode_ = true;
    // Overflown: the horizontal distance counts backwards, towards the target behind.
    if (passedBy) return PitchFacing(-dz, x, v);
    if (x <= 2 * r) {
        // Works out how high the missile must be at the last terrain step so that a loop from
        // there still comes down on the target: y is the height of the circle at that distance,
        // and e is the climb still missing.
        int32_t along = std::max(x - lc, 0);
        int32_t y = RootOf((2 * r - along) * along).value_or(0);
        int32_t e = (hb - position_.Z) + r - y;
        // Levelling off from pitch v gains this much height by itself, so no further climb is
        // needed.
        if (e <= (1024 - C(v)) * r / 1024) return 0;
        // Beyond twice the radius the loop cannot reach: pull up as steeply as it can.
        std::optional<int32_t> root = RootOf((2 * r - e) * e);
        if (!root) return rate;
        // The pitch from which levelling off gains exactly e. For r = 1000 and e = 400 the root is
        // 800 and the other side is 600, about 53 degrees, which is facing 37.
        return TurnAngle::ArcTan(*root, Tame(r - e)).Angle() >> 2;
    }
    if (config_->TerrainAware && target_.Z < hb) {
        const Int3Offset edge(lc, hb - position_.Z, 0);
        // The terrain step lies outside the current loop, so the pitch is raised one facing at a
        // time until the loop takes it in. A rate of 5 tries v + 1 to v + 4 and settles for v + 5
        // untested, so the search always ends.
        if ((edge - LoopCentre(r, v)).Length() > r) {
            for (int32_t k = v + 1;; ++k) {
                if (k > v - 1 + rate) return k;
                if ((edge - LoopCentre(r, k)).Length() <= r) return k;
            }
        }
    }
    return PitchFacing(-dz, -x, v);
}

int32_t GuidedMissileProjectile::InclineFacing(int32_t dp, int32_t h, int32_t x, int32_t v) {
    const int32_t rate = VerticalRate();
    const int32_t r = loopRadius_;
    int32_t w = v;
    // From the top: a diving missile pulls up, one whose loop already carries it over the peak
    // levels off, and one whose straight climb clears it holds its pitch. Otherwise the search
    // runs down from the steepest pitch reachable in this tick to the first that fails and takes
    // the one above. With v = 10 and a rate of 5 it tries 14 to 10; if 12 is the first to fail,
    // the answer is 13.
    if ((v & 128) != 0)
        w = rate;
    else if (LoopRunReaches(v, r, dp) && ArcReachesPoint(v, r, dp, h))
        w = 0;
    else if (ArcClearsHeight(v, r, dp, h))
        w = v;
    else
        for (int32_t k = std::min(v + rate - 1, 63); k >= v; --k)
            if (LoopHeight(k, r, dp) < h && !(LoopRunReaches(k, r, dp) && ArcReachesPoint(k, r, dp, h))) {
                w = k + 1;
                break;
            }

    // Without acceleration the speed cannot change, so the room estimate below would have no use.
    if (config_->Acceleration.Length == 0) return w;
    int32_t q = 0;
    if (w == 0) {
        int32_t t = (1024 - C(v)) * r / 1024 - h;
        // A negative product has no solution: the speed stays.
        std::optional<int32_t> root = RootOf((2 * r - t) * t);
        if (!root) return w;
        q = *root + S(v) * r / 1024;
    } else {
        if (LoopRunReaches(v, r, dp)) {
            ChangeSpeed(-1);
            return w;
        }
        // An estimate of the run needed to get over the peak and down again, and the same relation
        // as r2 in ChooseInclineLaunch. With r = 1000, v = 0 and dp = 1500 it is 2500, so the
        // missile brakes when the target is 2500 away or nearer.
        q = (r * (2048 - S(v)) * 2) / 1024 - dp;
    }
    if (q >= x) ChangeSpeed(-1);
    return w;
}

// Flight ---------------------------------------------------------------------

Int3Offset GuidedMissileProjectile::FreeFlightMove() {
    // The move uses the average of the old and the new velocity, which is exact for constant
    // gravity up to rounding; the full step goes into the velocity for the next tick.
    Int3Offset move = velocity_ + gravity_ / 2;
    Int3Offset next = velocity_ + gravity_;
    const int32_t length = next.Length();
    // A velocity that gravity cancels has no speed to cap.
    if (length != 0) {
        velocity_ = next;
        // Scales the velocity back to the maximum speed without changing its direction: with a
        // maximum of 100 and a length of 200, k is 512 and the velocity is halved.
        int32_t k = maximumSpeed_ * 1024 / length;
        if (k < 1024) velocity_ = velocity_ * k / 1024;
    }
    return move;
}

bool GuidedMissileProjectile::IsJammedBy(SimulationWorld& world, const SimEntity& entity,
                                         const MissileJammer& jammer) const {
    const int64_t range = jammer.IsJammerDisabled() ? 0 : jammer.JammingRange().Length;
    // Compares squares in 64 bits, which needs no root and does not overflow for large ranges.
    if (range * range < (entity.CenterPosition() - position_).LengthSquared()) return false;
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return false;
    const int32_t relation =
        static_cast<int32_t>(owner->StanceToward(args_.Firer != nullptr ? args_.Firer->Owner() : nullptr));
    if ((relation & ~jammer.JammedRelations()) != 0) return false;
    // Drawn last, and only when range, owner and relation have let the jammer through. The draw is
    // shared, so moving it ahead of a test would change the sequence of random numbers for the
    // whole world.
    return world.SharedRandom().Next(100) < jammer.JammingChance();
}

Int3Offset GuidedMissileProjectile::HomingMove(SimulationWorld& world, Int3Offset d, int32_t x) {
    TerrainScan scan;
    if (config_->TerrainAware) scan = ScanTerrainAhead(world, x);

    // The heading aims one tick ahead of the target's expected movement; the pitch further down
    // uses the plain height difference.
    const Int3Offset lead = d + predictedTargetVelocity_;
    int32_t goalH = horizontalFacing_;
    int32_t off = 0;
    if (lead != Int3Offset::Zero) {
        goalH = YawOf(lead.X, lead.Y).Angle() / 4;
        off = (horizontalFacing_ - goalH) & 255;
    }
    // In loop mode, a target more than a quarter turn off the heading has been overflown. The
    // heading goal is then turned by half a circle, so the missile keeps its course and comes back
    // through a vertical loop instead of swinging round sideways.
    const bool passedBy = loopMode_ && off >= 65 && off <= 191;
    if (passedBy) goalH = (goalH + 128) & 255;

    // Called before the jamming test because it also changes speed_, state_ and loopMode_; a
    // jammed missile goes through those changes too and loses only the facings chosen here.
    int32_t goalV = VerticalFacing(scan.PeakDistance, scan.PeakHeight - position_.Z, x, scan.LastChangeDistance,
                                   scan.HeightBeforeLastChange, d.Z, verticalFacing_, passedBy);

    bool jammed = false;
    if (config_->Jammable)
        for (const auto& [entity, jammer] : world.Components().All<MissileJammer>())
            if (IsJammedBy(world, *entity, *jammer)) {
                // One success is enough; the jammers after it are not asked and make no random
                // draw.
                jammed = true;
                break;
            }
    if (jammed) {
        const int32_t j = config_->JammedFacingJitter;
        // The upper bound of Next is exclusive, so j + 1 makes the jitter run from -j to j. The
        // two facings get separate draws, heading first.
        goalH = horizontalFacing_ + world.SharedRandom().Next(-j, j + 1);
        goalV = verticalFacing_ + world.SharedRandom().Next(-j, j + 1);
    } else if (!TargetIsValid()) {
        // Without a valid target the heading is frozen, while the pitch is still guided towards
        // the last known target position.
        goalH = horizontalFacing_;
    }

    horizontalFacing_ = LimitTurn(horizontalFacing_, goalH, config_->HorizontalRateOfTurn.Angle() / 4);
    verticalFacing_ = LimitTurn(verticalFacing_, goalV, VerticalRate());
    // The vector is rotated at 1024 times its length and scaled down afterwards, so that the
    // rounding of the two rotations hardly shows at low speeds.
    return AlongFacings(speed_ * 1024) / 1024;
}

void GuidedMissileProjectile::Tick(SimulationWorld& world) {
    // Removal is only queued by Explode, so a further call must not move the missile or strike
    // again.
    if (exploded_) return;
    ++ticks_;
    if (animation_) animation_->Tick();

    // Homing starts from the velocity the flight so far has left, so speed and loop radius are
    // taken from that rather than from the launch speed. The range test comes after this, so a
    // missile beyond its range does not start homing.
    if (ticks_ == config_->HomingDelay + 1) {
        state_ = Homing;
        speed_ = velocity_.Length();
        loopRadius_ = LoopRadius(speed_, VerticalRate());
    }
    // Out of range: free flight along the facings, for good.
    if (rangeLimit_ >= 0 && travelled_ > rangeLimit_) {
        state_ = FreeFlight;
        velocity_ = AlongFacings(speed_);
    }

    // Without lock-on or a valid target the old position stays, and the missile heads for the
    // place last known. For weapons that do not aim at the centre, the target position nearest to
    // the launch point is chosen, not the one nearest to the missile.
    Int3Position newTarget = target_;
    if (lockedOn_ && TargetIsValid()) {
        Int3Position at;
        if (args_.Weapon->AimsAtCenter) {
            at = args_.Target.CenterPosition();
        } else {
            CommandTarget::PositionList positions = args_.Target.Positions();
            at = positions != nullptr && !positions->empty() ? ClosestPositionTo(*positions, args_.Source)
                                                             : args_.Target.CenterPosition();
        }
        newTarget = at + Int3Offset(0, 0, config_->AirburstAltitude.Length);
    }
    // A turning target is expected to keep turning.
    const TurnAngle ownFacing = TurnAngle::FromFacing(horizontalFacing_);
    // The old direction has to be read before targetVelocity_ is replaced. A target whose course
    // went from 100 to 120 in this tick is expected at 140 in the next; one that stands still
    // counts as facing the missile's own way.
    const TurnAngle y0 = targetVelocity_.LengthSquared() == 0 ? ownFacing : YawOf(targetVelocity_.X, targetVelocity_.Y);
    targetVelocity_ = newTarget - target_;
    const TurnAngle y1 = targetVelocity_.LengthSquared() == 0 ? ownFacing : YawOf(targetVelocity_.X, targetVelocity_.Y);
    predictedTargetVelocity_ = targetVelocity_.Rotate(IntRotation::FromYaw(y1 - y0));
    target_ = newTarget;

    const Int3Position aim = target_ + inaccuracyOffset_;
    const Int3Offset d = aim - position_;
    const int32_t distance = d.Length();
    const int32_t x = d.HorizontalLength();

    const Int3Offset move = state_ == FreeFlight ? FreeFlightMove() : HomingMove(world, d, x);
    // The sprite leans with the climb as seen on screen.
    facing_ = YawOf(move.X, move.Y - move.Z);

    const Int3Position previous = position_;
    // The aim point is nearer than one step, so the missile is put on it instead of flying past.
    // Free flight is left out because it does not steer.
    if (config_->SnapToTarget && state_ != FreeFlight && distance < move.Length())
        position_ = aim;
    else
        position_ = position_ + move;

    bool blocked = false;
    Int3Position hit;
    if (config_->Blockable &&
        ProjectileBlocker::FindBlockingEntityOnLine(world, args_.Firer != nullptr ? args_.Firer->Owner() : nullptr,
                                                    previous, position_, config_->Width, hit)) {
        position_ = hit;
        blocked = true;
    }

    // The smoke appears one and a half moves behind the missile, so that it does not cover the
    // sprite.
    smoke_->Tick(world, args_.Firer.get(), position_ - (3 * move) / 2, facing_,
                 state_ != FreeFlight || config_->TrailWhileFreeFlying);
    if (contrail_) PushContrail(*contrail_, position_);
    // Counts speed, not the distance actually covered, so a move cut short by snapping or a
    // blocker counts in full.
    travelled_ += speed_;

    // The distances are those measured before the move.
    bool burst = blocked;
    if (!burst) {
        const GridMap* map = world.Map();
        if (map == nullptr) throw NullReferenceError("A guided missile needs the world's map.");
        const int32_t height = map->HeightAboveTerrain(position_);
        const PackedCell cell = map->CellOfPosition(position_);
        const int32_t closeEnough = config_->CloseEnough.Length;
        burst = height < 0 || distance < closeEnough ||
                (config_->ExplodeWhenRangeExhausted && rangeLimit_ >= 0 && travelled_ > rangeLimit_) ||
                !map->Contains(cell);
        // Reached only when the cell is known to lie on the map, which the terrain lookup relies
        // on.
        if (!burst && !config_->BlockingTerrain.empty() && map->Rules() != nullptr) {
            std::string_view name = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
            burst = config_->BlockingTerrain.contains(std::string(name));
        }
        // Bursts in the air above the target: only the horizontal distance counts here. With an
        // airburst altitude of 0 this cannot apply, since a height below 0 has already burst the
        // missile.
        if (!burst) burst = height < config_->AirburstAltitude.Length && x < closeEnough;
    }
    if (burst) Explode(world);
}

void GuidedMissileProjectile::Explode(SimulationWorld& world) {
    exploded_ = true;
    QueueContrailFade(world, contrail_, position_);
    QueueEffectRemoval(world, *this);
    // A missile that bursts too early vanishes without an impact: with ArmingTicks 3 a burst on
    // ticks 1 to 3 does nothing, and one on tick 4 strikes. The contrail fade and the removal are
    // queued either way.
    if (ticks_ > config_->ArmingTicks)
        HandOverImpact(args_, CommandTarget::Position(position_), position_,
                       IntRotation(TurnAngle::Zero, TurnAngle::FromFacing(verticalFacing_),
                                   TurnAngle::FromFacing(horizontalFacing_)));
}

RenderableList GuidedMissileProjectile::Renderables(const WorldDrawView& view) const {
    RenderableList result;
    if (contrail_) result.push_back(ContrailRenderable(contrail_));
    if (args_.Firer == nullptr) return result;
    RenderableList sprite = ShotSpriteRenderables(animation_.get(), args_.Firer->World(), view, position_, palette_,
                                                  shadow_ ? &*shadow_ : nullptr);
    for (RenderablePtr& item : sprite) result.push_back(std::move(item));
    return result;
}

} // namespace Veltor::Common
