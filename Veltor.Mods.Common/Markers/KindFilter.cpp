/*
 * Decides whether a kind name passes the combined lists of an entity's enabled filters, and
 * cancels the entity's action on notice if configured.
 */
#include "Veltor.Mods.Common/Markers/KindFilter.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> KindFilterConfig::Create(EntityInitContext&) const {
    return std::make_unique<KindFilter>(*this);
}

const TypeInfo& KindFilterConfig::StaticType() {
    using C = KindFilterConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("KindFilterConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("RefusedKinds", &C::RefusedKinds)
                                      .Field("AllowedKinds", &C::AllowedKinds)
                                      .Field("CancelOnNotice", &C::CancelOnNotice)
                                      .Creatable();
    return info;
}

bool KindFilter::Allows(const SimEntity& entity, std::string_view kind) {
    std::vector<const KindFilter*> filters;
    for (const KindFilter& filter : entity.All<KindFilter>())
        if (!filter.IsDisabled()) filters.push_back(&filter);
    if (filters.empty()) return true;
    const std::string name(kind);
    // Allow lists are searched across all filters before any refusal, so a kind allowed by one
    // filter passes even if another refuses it.
    for (const KindFilter* filter : filters)
        if (filter->AllowedKinds().contains(name)) return true;
    bool anyRefuseList = false;
    for (const KindFilter* filter : filters) {
        if (!filter->RefusedKinds().empty()) anyRefuseList = true;
        if (filter->RefusedKinds().contains(name)) return false;
    }
    // Reached when no list names the kind. With one filter allowing infantry and another refusing
    // vehicle, aircraft passes because a refuse list exists; with the infantry filter alone it is
    // refused.
    return anyRefuseList;
}

void KindFilter::Notice(SimEntity& entity) {
    if (Config().CancelOnNotice) entity.CancelCurrentAction();
}

const TypeInfo& KindFilter::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<KindFilter>("KindFilter").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
