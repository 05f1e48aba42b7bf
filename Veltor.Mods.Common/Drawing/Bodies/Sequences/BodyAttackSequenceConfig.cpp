/*
 * Holds the settings of the attack sequence, checks at loading that its body name is unambiguous
 * and creates the component. Only BodyName is checked here: a WeaponName that no mount carries
 * passes, and the component then never triggers.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAttackSequenceConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAttackSequence.h"

#include <fmt/format.h>

namespace Veltor::Common {

// With these defaults a rules entry can do with just a Sequence, which plays without delay when
// the primary group's first mount prepares to fire.
BodyAttackSequenceConfig::BodyAttackSequenceConfig()
    : WeaponName(WeaponMountConfig::PrimaryGroup), BodyName(BodyAnimationConfig::DefaultBodyName) {}

void BodyAttackSequenceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    if (owner.Descriptor != nullptr) {
        // Counts all matches instead of stopping at the first, because none and several are both
        // refused: two bodies of the same name give 2, and the error reports that number.
        int32_t named = 0;
        for (const BodyAnimationConfig* body : owner.Descriptor->ConfigsOfType<BodyAnimationConfig>())
            if (body->BodyName == BodyName) ++named;
        if (named != 1)
            throw ContentError(fmt::format("{}: BodyAttackSequence.BodyName '{}' names {} body animations, not one.",
                                           owner.Descriptor->Name(), BodyName, named));
    }
    // The base hook comes last, so it is not reached when the check throws.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> BodyAttackSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BodyAttackSequence>(context, *this);
}

const TypeInfo& BodyAttackSequenceConfig::StaticType() {
    using C = BodyAttackSequenceConfig;
    // The marker declares the dependency on body animations, one of which the component's
    // constructor looks up by name.
    static const TypeInfo& info = TypeInfo::Describe<C>("BodyAttackSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("BodyName", &C::BodyName)
                                      .Field("Delay", &C::Delay)
                                      .Field("TriggerOn", &C::TriggerOn)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
