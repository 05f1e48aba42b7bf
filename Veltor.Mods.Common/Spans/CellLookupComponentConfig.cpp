/*
 * Builds the lookup component for the world it is placed on and describes its settings to the type
 * system, with the entity type list as a named field.
 */
#include "Veltor.Mods.Common/Spans/CellLookupComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Spans/CellLookupComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> CellLookupComponentConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to this configuration, so the configuration must outlive it.
    return std::make_unique<CellLookupComponent>(context.World(), *this);
}

const TypeInfo& CellLookupComponentConfig::StaticType() {
    using C = CellLookupComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CellLookupComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("EntityTypes", &C::EntityTypes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
