/*
 * Lets rule data build the stance-filtered source and adds the relation mask to the described
 * fields.
 */
#include "Veltor.Mods.Common/Visibility/RelationVisibilitySourceConfig.h"

#include "Veltor.Mods.Common/Visibility/RelationVisibilitySource.h"

namespace Veltor::Common {

std::unique_ptr<Object> RelationVisibilitySourceConfig::Create(EntityInitContext&) const {
    return std::make_unique<RelationVisibilitySource>(*this);
}

const TypeInfo& RelationVisibilitySourceConfig::StaticType() {
    // MinRange and Range are described by the named base, so they are not listed again; a new
    // field of this class must be added here to be described.
    static const TypeInfo& info = TypeInfo::Describe<RelationVisibilitySourceConfig>("RelationVisibilitySourceConfig")
                                      .Base<RangedVisibilitySourceConfig>()
                                      .Field("ValidRelations", &RelationVisibilitySourceConfig::ValidRelations)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
