/*
 * Describes a guided missile's settings to the type system by field name, checks the values that
 * the flight arithmetic depends on, and builds missiles from them. One config serves many shots:
 * each missile refers back to it during flight instead of owning a copy. The checks stand apart
 * from the building, which repeats none of them, so a config has to pass them before its first
 * missile is made.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor::Common {

using Config = GuidedMissileProjectileConfig;

// The description is built on the first call and kept in a function-local static, so later calls
// return the same object and concurrent first calls are initialised only once. A setting added to
// the class needs its own entry here to be part of the description.
const TypeInfo& GuidedMissileProjectileConfig::StaticType() {
    // The compiler checks the member pointers but not the quoted names, so renaming a member
    // leaves its string as it was. The marker belongs to the field entered just before it,
    // TrailSequences, and names TrailImage by string as well; keep it directly after that entry
    // and change both strings together.
    static const TypeInfo& info = TypeInfo::Describe<Config>("GuidedMissileProjectile")
                                      .Base<ContrailShotDefinition>()
                                      .Field("Image", &Config::Image)
                                      .Field("Sequences", &Config::Sequences)
                                      .Field("Palette", &Config::Palette)
                                      .Field("TrailImage", &Config::TrailImage)
                                      .Field("TrailSequences", &Config::TrailSequences)
                                      .Marker(SequenceReferenceMarker{"TrailSequences", "TrailImage", false, true})
                                      .Field("TrailPalette", &Config::TrailPalette)
                                      .Field("BlockingTerrain", &Config::BlockingTerrain)
                                      .Field("PaletteIsPlayerPalette", &Config::PaletteIsPlayerPalette)
                                      .Field("Shadow", &Config::Shadow)
                                      .Field("ShadowColour", &Config::ShadowColour)
                                      .Field("MinimumLaunchAngle", &Config::MinimumLaunchAngle)
                                      .Field("MaximumLaunchAngle", &Config::MaximumLaunchAngle)
                                      .Field("MinimumLaunchSpeed", &Config::MinimumLaunchSpeed)
                                      .Field("LaunchSpeed", &Config::LaunchSpeed)
                                      .Field("MaximumSpeed", &Config::MaximumSpeed)
                                      .Field("Acceleration", &Config::Acceleration)
                                      .Field("ArmingTicks", &Config::ArmingTicks)
                                      .Field("Blockable", &Config::Blockable)
                                      .Field("TerrainAware", &Config::TerrainAware)
                                      .Field("Width", &Config::Width)
                                      .Field("Inaccuracy", &Config::Inaccuracy)
                                      .Field("InaccuracyKind", &Config::InaccuracyKind)
                                      .Field("LockOnInaccuracy", &Config::LockOnInaccuracy)
                                      .Field("LockOnProbability", &Config::LockOnProbability)
                                      .Field("HorizontalRateOfTurn", &Config::HorizontalRateOfTurn)
                                      .Field("VerticalRateOfTurn", &Config::VerticalRateOfTurn)
                                      .Field("Gravity", &Config::Gravity)
                                      .Field("RangeLimit", &Config::RangeLimit)
                                      .Field("ExplodeWhenRangeExhausted", &Config::ExplodeWhenRangeExhausted)
                                      .Field("AirburstAltitude", &Config::AirburstAltitude)
                                      .Field("CruiseAltitude", &Config::CruiseAltitude)
                                      .Field("HomingDelay", &Config::HomingDelay)
                                      .Field("TrailPaletteIsPlayerPalette", &Config::TrailPaletteIsPlayerPalette)
                                      .Field("TrailInterval", &Config::TrailInterval)
                                      .Field("TrailWhileFreeFlying", &Config::TrailWhileFreeFlying)
                                      .Field("Jammable", &Config::Jammable)
                                      .Field("JammedFacingJitter", &Config::JammedFacingJitter)
                                      .Field("SnapToTarget", &Config::SnapToTarget)
                                      .Field("CloseEnough", &Config::CloseEnough)
                                      .Creatable();
    return info;
}

// Gives the caller sole ownership of a new missile and never returns null. Errors thrown by the
// missile's constructor, such as the one for args without a weapon, pass straight through.
std::unique_ptr<WorldEffect> GuidedMissileProjectileConfig::Create(const ProjectileArgs& args) const {
    // The missile keeps a pointer to this very object but its own copy of args. The config must
    // therefore stay at the same address while missiles fly, whereas args may be a temporary.
    return std::make_unique<GuidedMissileProjectile>(*this, args);
}

// Stops at the first bad value, so content with several mistakes reports them one at a time. The
// three range checks use whole-number division by 4, as the flight code works in 256 facings to a
// turn. A vertical rate of 3 becomes 0 and is refused, while 20 becomes 5, which at speed 100
// gives a loop radius of 100 * 6400 / (5 * 157) = 815. Launch angles 256 to 259 all become 64 and
// are refused for terrain-aware missiles, but 255 becomes 63 and passes. A jitter of 2147483647
// would overflow when 1 is added.
void GuidedMissileProjectileConfig::RulesLoaded() {
    // The setting's name goes along with its value because the value alone does not tell which
    // field it came from.
    CheckInaccuracyKind("InaccuracyKind", InaccuracyKind);
    // The loop radius divides by the vertical rate in facings (a quarter of
    // the angle): below 4 there is no loop to fly.
    if (VerticalRateOfTurn.Angle() / 4 < 1)
        throw ContentError(fmt::format("VerticalRateOfTurn is {}; a guided missile needs at least 4 to fly its loops.",
                                       VerticalRateOfTurn.Angle()));
    // The incline launch divides by 1 - sin of the highest pitch, which is 0
    // straight up.
    if (TerrainAware && MaximumLaunchAngle.Angle() / 4 == 64)
        throw ContentError(fmt::format("MaximumLaunchAngle is {}; a terrain-aware guided missile cannot launch "
                                       "straight up.",
                                       MaximumLaunchAngle.Angle()));
    // The jammed facings are drawn from -jitter to jitter + 1.
    if (JammedFacingJitter < 0 || JammedFacingJitter == std::numeric_limits<int32_t>::max())
        throw ContentError(fmt::format("JammedFacingJitter is {}; it must lie in 0..2147483646.", JammedFacingJitter));
}

} // namespace Veltor::Common
