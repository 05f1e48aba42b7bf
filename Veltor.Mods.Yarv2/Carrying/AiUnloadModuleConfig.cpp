/*
 * Registers the unloading settings under the names a rule file uses and turns a finished
 * configuration into its run-time module. Create passes the module both the entity from the
 * context and this configuration.
 */
#include "Veltor.Mods.Yarv2/Carrying/AiUnloadModuleConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Carrying/AiUnloadModule.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> AiUnloadModuleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiUnloadModule>(context.Entity(), *this);
}

const TypeInfo& AiUnloadModuleConfig::StaticType() {
    using C = AiUnloadModuleConfig;
    // A function-local static, so the description is built once, on the first call.
    static const TypeInfo& info = TypeInfo::Describe<C>("AiUnloadModuleConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("CarrierTypes", &C::CarrierTypes)
                                      .Field("EnemyRadius", &C::EnemyRadius)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
