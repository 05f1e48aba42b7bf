/*
 * Gives scripts the sum of an entity's supply contributions. The constructor gathers pointers to
 * its SupplyContributionComponent components, and TotalContribution adds up their amounts afresh
 * on each read, so nothing is cached between reads.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ContributionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"

namespace Veltor::Common {

ContributionGroup::ContributionGroup(ScriptContext& context, SimEntity& self) : EntityScriptProperties(context, self) {
    // Bound by reference so that the address stored is the component's own and not that of a loop
    // copy.
    for (SupplyContributionComponent& contribution : self.All<SupplyContributionComponent>())
        contributions_.push_back(&contribution);
}

std::unique_ptr<ContributionGroup> ContributionGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ContributionGroup>(context, self);
}

int32_t ContributionGroup::TotalContribution() const {
    int32_t total = 0; // wraps, as simulation sums do
    // Amounts carry their sign: 100 and -30 give 70, while 20 and -50 give -30, a net need. With
    // no components the loop does not run and the total stays 0.
    for (SupplyContributionComponent* contribution : contributions_) total += contribution->Amount();
    return total;
}

const TypeInfo& ContributionGroup::StaticType() {
    using T = ContributionGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ContributionGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"TotalContribution",
                                           "What it adds to its owner's supply, or needs of it below 0."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<SupplyContributionComponentConfig>())
            .Property("TotalContribution", &T::TotalContribution);
    return info;
}

} // namespace Veltor::Common
