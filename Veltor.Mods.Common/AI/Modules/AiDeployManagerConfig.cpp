/*
 * Builds the deploy manager module from its tuning and describes that tuning to the type system.
 * Create hands the new module the context's entity and this config by reference, and StaticType
 * pairs each field's name with the member that holds it.
 */
#include "Veltor.Mods.Common/AI/Modules/AiDeployManagerConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/AI/Modules/AiDeployManager.h"

namespace Veltor::Common {

std::unique_ptr<Object> AiDeployManagerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiDeployManager>(context.Entity(), *this);
}

// The description is built on the first call and shared afterwards. The names are typed by hand
// beside the member pointers, so a member added to the class stays out of the description until it
// gets its own line here.
const TypeInfo& AiDeployManagerConfig::StaticType() {
    using C = AiDeployManagerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiDeployManagerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("DeployerTypes", &C::DeployerTypes)
                                      .Field("AnchorTypes", &C::AnchorTypes)
                                      .Field("ProducerTypes", &C::ProducerTypes)
                                      .Field("MinimumAnchors", &C::MinimumAnchors)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Field("DeployMinDistance", &C::DeployMinDistance)
                                      .Field("DeployMaxDistance", &C::DeployMaxDistance)
                                      .Field("DeployNearAnchor", &C::DeployNearAnchor)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
