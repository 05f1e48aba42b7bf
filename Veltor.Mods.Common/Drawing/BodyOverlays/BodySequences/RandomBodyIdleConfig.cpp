/*
 * Validates the idle player's settings when the rules load, builds the component and describes the
 * fields for the type system. The checks guard what the component's tick relies on: a sequence to
 * pick and a range that runs upwards.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/RandomBodyIdleConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/RandomBodyIdle.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Gives a kind that names no body the default one, which the component then looks up by name.
RandomBodyIdleConfig::RandomBodyIdleConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

// The checks run in order and the first failure throws, so one load reports one problem of these
// settings.
void RandomBodyIdleConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Checked here: the countdown draws its gaps during the match, where a
    // bad range could only fail.
    if (Sequences.empty())
        throw ContentError(fmt::format("{}: RandomBodyIdle.Sequences names no sequence.", owner.Name));
    if (Interval.size() > 2)
        throw ContentError(
            fmt::format("{}: RandomBodyIdle.Interval takes at most two values, not {}.", owner.Name, Interval.size()));
    // The size test comes first because a single value has no second element to read. Equal ends
    // pass: 500, 500 is accepted, while 900, 500 is refused.
    if (Interval.size() == 2 && Interval[1] < Interval[0])
        throw ContentError(fmt::format("{}: RandomBodyIdle.Interval {}, {} ends below its start.", owner.Name,
                                       Interval[0], Interval[1]));
    // Reached only when the checks above have passed.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

// The component reads Sequences and Interval from these settings at each play, so they must
// outlive it.
std::unique_ptr<Object> RandomBodyIdleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RandomBodyIdle>(context, *this);
}

const TypeInfo& RandomBodyIdleConfig::StaticType() {
    using C = RandomBodyIdleConfig;
    // The body animation is a dependency because the component's constructor needs a body to play
    // on.
    static const TypeInfo& info = TypeInfo::Describe<C>("RandomBodyIdleConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("Sequences", &C::Sequences)
                                      .Field("Interval", &C::Interval)
                                      .Field("BodyName", &C::BodyName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
