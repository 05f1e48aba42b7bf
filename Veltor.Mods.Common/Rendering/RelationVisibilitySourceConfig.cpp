/*
 * Creates the relation-based visibility source from its config and describes the config's type,
 * adding the valid relations to what the ranged base already describes.
 */
#include "Veltor.Mods.Common/Rendering/RelationVisibilitySourceConfig.h"

#include "Veltor.Mods.Common/Rendering/RelationVisibilitySource.h"

namespace Veltor::Common {

// The component needs nothing from the entity's context, only this config.
std::unique_ptr<Object> RelationVisibilitySourceConfig::Create(EntityInitContext&) const {
    return std::make_unique<RelationVisibilitySource>(*this);
}

const TypeInfo& RelationVisibilitySourceConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RelationVisibilitySourceConfig>("RelationVisibilitySourceConfig")
            .Base<RangedVisibilitySourceConfig>()
            .Field("ValidRelations", &RelationVisibilitySourceConfig::ValidRelations)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
