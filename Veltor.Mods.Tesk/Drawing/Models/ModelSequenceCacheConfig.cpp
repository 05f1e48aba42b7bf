/*
 * Creates the model sequence cache for the entity being set up.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCacheConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ModelSequenceCacheConfig::Create(EntityInitContext& context) const {
    // The cache loads all its models in its constructor, so a missing map, an image defined twice
    // or a file that fails to load makes Create throw.
    return std::make_unique<ModelSequenceCache>(*this, context.Entity());
}

const TypeInfo& ModelSequenceCacheConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ModelSequenceCacheConfig>("ModelSequenceCacheConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Tesk
