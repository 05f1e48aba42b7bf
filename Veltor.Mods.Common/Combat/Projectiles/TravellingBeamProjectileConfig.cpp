/*
 * Holds the load checks and the distance falloff of the travelling beam, and creates the beam
 * itself. RulesLoaded has to pass before a beam is launched, because the projectile divides by the
 * speed and the damage interval without looking at them again. During flight the beam calls back
 * into InterpolateByDistance for each entity it strikes.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/TravellingBeamProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Projectiles/TravellingBeamProjectile.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <fmt/format.h>

namespace Veltor::Common {

const TypeInfo& TravellingBeamProjectileConfig::StaticType() {
    using C = TravellingBeamProjectileConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TravellingBeamProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("Speed", &C::Speed)
                                      .Field("FalloffValues", &C::FalloffValues)
                                      .Field("FalloffRanges", &C::FalloffRanges)
                                      .Field("Duration", &C::Duration)
                                      .Field("DamageInterval", &C::DamageInterval)
                                      .Field("Width", &C::Width)
                                      .Field("DrawMode", &C::DrawMode)
                                      .Field("BeyondTarget", &C::BeyondTarget)
                                      .Field("MinimumDistance", &C::MinimumDistance)
                                      .Field("Inaccuracy", &C::Inaccuracy)
                                      .Field("InaccuracyKind", &C::InaccuracyKind)
                                      .Field("Blockable", &C::Blockable)
                                      .Field("TrackTarget", &C::TrackTarget)
                                      .Field("Visible", &C::Visible)
                                      .Field("DepthOffset", &C::DepthOffset)
                                      .Field("Colour", &C::Colour)
                                      .Field("UsesOwnerColour", &C::UsesOwnerColour)
                                      .Creatable();
    return info;
}

std::unique_ptr<WorldEffect> TravellingBeamProjectileConfig::Create(const ProjectileArgs& args) const {
    return std::make_unique<TravellingBeamProjectile>(args, *this, UsesOwnerColour ? FirerColour(args) : Colour);
}

// Unwraps the lengths into plain integers, the form that both CheckLaunchValues and
// PickLaunchValue take, so the load check sees the same list the launch draws from.
std::vector<int32_t> TravellingBeamProjectileConfig::SpeedValues() const {
    std::vector<int32_t> values;
    for (WorldLength speed : Speed) values.push_back(speed.Length);
    return values;
}

void TravellingBeamProjectileConfig::RulesLoaded() {
    CheckLaunchValues("Speed", SpeedValues(), true);
    CheckInaccuracyKind("InaccuracyKind", InaccuracyKind);
    if (DamageInterval < 1)
        throw ContentError(fmt::format("TravellingBeam: DamageInterval is {}; it must be 1 or more.", DamageInterval));
    if (FalloffRanges.empty()) throw ContentError("TravellingBeam: FalloffRanges needs at least one range.");
    // Surplus values are accepted and never read, since the interpolation walks the ranges. Too
    // few would make it read past the end of FalloffValues.
    if (FalloffValues.size() < FalloffRanges.size())
        throw ContentError(fmt::format("TravellingBeam: FalloffValues has {} values for {} FalloffRanges.",
                                       FalloffValues.size(), FalloffRanges.size()));
    // Strictly rising ranges keep far - near above 0, which the interpolation divides by.
    for (std::size_t i = 1; i < FalloffRanges.size(); ++i)
        if (FalloffRanges[i].Length <= FalloffRanges[i - 1].Length)
            throw ContentError(fmt::format("TravellingBeam: FalloffRanges must ascend; {} follows {}.",
                                           FalloffRanges[i].Length, FalloffRanges[i - 1].Length));
}

int32_t TravellingBeamProjectileConfig::InterpolateByDistance(int32_t distance) const {
    const std::size_t count = FalloffRanges.size();
    // A single range passes the load checks but forms no segment, so each entity then gets a share
    // of 0.
    if (count < 2) return 0;
    for (std::size_t i = 1; i < count; ++i) {
        const int32_t far = FalloffRanges[i].Length;
        // A distance equal to a range belongs to the next segment, and at the last range there is
        // none, so the share drops to 0 there.
        if (far <= distance) continue;
        const int32_t near = FalloffRanges[i - 1].Length;
        // 32-bit arithmetic that wraps, as the rules' values are meant.
        return FalloffValues[i - 1] + (FalloffValues[i] - FalloffValues[i - 1]) * (distance - near) / (far - near);
    }
    return 0;
}

} // namespace Veltor::Common
