/*
 * Hands the world of the entity being set up to a new PathFinderService, which keeps using that
 * world and so must not outlive it; the type description lets the config be created by type.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderServiceConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"

namespace Veltor::Common {

std::unique_ptr<Object> PathFinderServiceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PathFinderService>(context.World());
}

const TypeInfo& PathFinderServiceConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PathFinderServiceConfig>("PathFinderServiceConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
