/*
 * Creates the gatherer manager for the context's entity and lists the tuning fields under their
 * names for the type system.
 */
#include "Veltor.Mods.Common/AI/Modules/AiGathererManagerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManager.h"

namespace Veltor::Common {

// The manager keeps a pointer to this config and reads its values as it runs, so the config must
// outlive every manager made from it.
std::unique_ptr<Object> AiGathererManagerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiGathererManager>(context.Entity(), *this);
}

const TypeInfo& AiGathererManagerConfig::StaticType() {
    using C = AiGathererManagerConfig;
    // DangerBlockSize is listed in world units and turned into cells on use: 10240 gives 10 cells,
    // and 500 gives 1.
    static const TypeInfo& info = TypeInfo::Describe<C>("AiGathererManagerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("GathererTypes", &C::GathererTypes)
                                      .Field("DepotTypes", &C::DepotTypes)
                                      .Field("RescanInterval", &C::RescanInterval)
                                      .Field("NoWorkRetryPasses", &C::NoWorkRetryPasses)
                                      .Field("DangerBlockSize", &C::DangerBlockSize)
                                      .Field("DangerWeight", &C::DangerWeight)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
