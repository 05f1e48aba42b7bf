/*
 * Checks the claimed names of a configuration against the loaded rules and makes the component
 * that carries it. CheckRules takes the names in their listed order and throws at the first bad
 * one, so later names go unchecked.
 */
#include "Veltor.Mods.Common/Markers/ClaimedNameList.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Markers/ClaimableDefinition.h"

#include <algorithm>

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Searches the definitions of every descriptor, not just the claiming one, so a name may be
// defined by another kind of entity. The comparison is exact, letter case included.
bool IsClaimable(const RuleSet& rules, const std::string& name) {
    for (const EntityDescriptor* descriptor : rules.Descriptors().Values())
        for (const ClaimableDefinition* definition : descriptor->Configs().All<ClaimableDefinition>())
            if (definition->ClaimableName() == name) return true;
    return false;
}

[[noreturn]] void RefuseClaim(const std::string& name) {
    throw ContentError(fmt::format("The claimed name {} names no claimable definition, or is claimed twice.", name));
}

} // namespace

void ClaimedNamesConfig::CheckRules(const RuleSet& rules, const EntityDescriptor* descriptor) const {
    for (const std::string& name : ClaimedNames) {
        if (!IsClaimable(rules, name)) RefuseClaim(name);
        // Without a descriptor there are no sibling configurations to compare with, and only the
        // claimable test applies.
        if (descriptor == nullptr) continue;
        for (const ClaimedNamesConfig* other : descriptor->Configs().All<ClaimedNamesConfig>()) {
            // The descriptor's list contains this configuration too; without the skip every name
            // would count as claimed twice. Two different descriptors may claim the same name, as
            // only this one's configurations are compared.
            if (other == this) continue;
            if (std::find(other->ClaimedNames.begin(), other->ClaimedNames.end(), name) != other->ClaimedNames.end())
                RefuseClaim(name);
        }
    }
}

std::unique_ptr<Object> ClaimedNamesConfig::Create(EntityInitContext&) const {
    // The component refers to this configuration, which therefore has to outlive it.
    return std::make_unique<ClaimedNameList>(*this);
}

const TypeInfo& ClaimedNamesConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ClaimedNamesConfig>("ClaimedNamesConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("ClaimedNames", &ClaimedNamesConfig::ClaimedNames)
                                      .Field("OtherNames", &ClaimedNamesConfig::OtherNames)
                                      .Creatable();
    return info;
}

const TypeInfo& ClaimedNameList::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ClaimedNameList>("ClaimedNameList");
    return info;
}

} // namespace Veltor::Common
