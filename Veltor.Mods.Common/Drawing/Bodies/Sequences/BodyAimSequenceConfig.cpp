/*
 * Holds the settings of the aim sequence, checks the body name when the rules load and creates the
 * component. A wrong name thus fails at loading, before the component's constructor looks for the
 * body on an entity.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAimSequenceConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAimSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The weapon group and body name get shared defaults; AimSequence stays empty until the rules set
// it.
BodyAimSequenceConfig::BodyAimSequenceConfig()
    : WeaponName(WeaponMountConfig::PrimaryGroup), BodyName(BodyAnimationConfig::DefaultBodyName) {}

void BodyAimSequenceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Without a descriptor there are no bodies to compare with, and only the base hook runs.
    if (owner.Descriptor != nullptr) {
        // One match is enough, and several pass too: with bodies named hull and turret, a BodyName
        // of turret turns found true at the second.
        bool found = false;
        for (const BodyAnimationConfig* body : owner.Descriptor->ConfigsOfType<BodyAnimationConfig>())
            found = found || body->BodyName == BodyName;
        if (!found)
            throw ContentError(fmt::format("{}: BodyAimSequence.BodyName '{}' names no body animation.",
                                           owner.Descriptor->Name(), BodyName));
    }
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> BodyAimSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BodyAimSequence>(context, *this);
}

const TypeInfo& BodyAimSequenceConfig::StaticType() {
    using C = BodyAimSequenceConfig;
    // The marker declares the dependency on body animations, since the component's constructor
    // needs its body to be on the entity already.
    static const TypeInfo& info = TypeInfo::Describe<C>("BodyAimSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("AimSequence", &C::AimSequence)
                                      .Field("BodyName", &C::BodyName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
