/*
 * Ties a mounted aim component to its entity kind: the mount name is checked when the rules load,
 * the component is built for an entity, and the fields are described for the type system. The load
 * check compares names against the kind's mounted animation settings, so a misspelt mount stops
 * the load before a component is constructed with it.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAimSequenceConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAimSequence.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Without a descriptor there is no kind to search, so the mount check is skipped and only the base
// hook runs.
void MountedAimSequenceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    if (owner.Descriptor != nullptr) {
        bool found = false;
        // The result is accumulated, so the position of the match does not matter: with mounts
        // primary and turret and MountName turret, found goes false, then true.
        for (const MountedAnimationConfig* animation : owner.Descriptor->ConfigsOfType<MountedAnimationConfig>())
            found = found || animation->MountName == MountName;
        if (!found)
            throw ContentError(fmt::format("{}: MountedAimSequence.MountName '{}' names no MountedAnimation of the "
                                           "kind.",
                                           owner.Name, MountName));
    }
    // Runs last, so a mount that fails the check throws before the base hook is reached.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> MountedAimSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MountedAimSequence>(context, *this);
}

const TypeInfo& MountedAimSequenceConfig::StaticType() {
    using C = MountedAimSequenceConfig;
    // Built on the first call and shared afterwards, as a function-local static.
    static const TypeInfo& info = TypeInfo::Describe<C>("MountedAimSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<MountedAnimationConfig>())
                                      .Marker(OrderAfterConfig::Of<AttackComponentConfig>())
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("MountName", &C::MountName)
                                      .Field("AimSequence", &C::AimSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
