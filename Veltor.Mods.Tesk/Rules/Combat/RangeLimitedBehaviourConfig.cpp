/*
 * Turns a weapon launch into a beam effect and lists the beam's settings by name for the type
 * system.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviourConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviour.h"

namespace Veltor::Tesk {

// Each launch gets an effect of its own, but all of them point back to this one config. The effect
// copies Lifetime and the capped impact count when it is built, and reads TrackTarget and the
// drawing values from here as it runs.
std::unique_ptr<WorldEffect> RangeLimitedBehaviourConfig::Create(const ProjectileArgs& args) const {
    return std::make_unique<RangeLimitedBehaviour>(*this, args);
}

// The setting names are plain strings, so renaming a member in the header leaves the name used in
// the rules unchanged.
const TypeInfo& RangeLimitedBehaviourConfig::StaticType() {
    using C = RangeLimitedBehaviourConfig;
    // A weapon's "Projectile: RangeLimitedBehaviour" looks for the name with
    // the projectile suffix.
    static const TypeInfo& info = TypeInfo::Describe<C>("RangeLimitedBehaviourProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("DrawResourceA", &C::DrawResourceA)
                                      .Field("DrawResourceB", &C::DrawResourceB)
                                      .Field("DrawResourceC", &C::DrawResourceC)
                                      .Field("DrawResourceD", &C::DrawResourceD)
                                      .Field("DrawValueA", &C::DrawValueA)
                                      .Field("DrawValueB", &C::DrawValueB)
                                      .Field("Lifetime", &C::Lifetime)
                                      .Field("ImpactDuration", &C::ImpactDuration)
                                      .Field("TrackTarget", &C::TrackTarget)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
