/*
 * Creates the object that stands for a catalog entry's configured values and describes the
 * config's fields to the type system.
 */
#include "Veltor.Mods.Common/Production/CatalogEntryConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

namespace Veltor::Common {

std::unique_ptr<Object> CatalogEntryConfig::Create(EntityInitContext&) const {
    // Built from the config's address alone; the init context stays unused, because nothing here
    // depends on the entity being created.
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& CatalogEntryConfig::StaticType() {
    using C = CatalogEntryConfig;
    // Described on the first call and returned by reference after that, so callers all get the
    // same TypeInfo.
    static const TypeInfo& info = TypeInfo::Describe<C>("CatalogEntryConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Description", &C::Description)
                                      .Field("Category", &C::Category)
                                      .Field("PreviewOwner", &C::PreviewOwner)
                                      .Field("ProductionQueue", &C::ProductionQueue)
                                      .Field("Order", &C::Order)
                                      .Field("Scale", &C::Scale)
                                      .Field("HideProduction", &C::HideProduction)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
