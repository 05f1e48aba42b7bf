/*
 * Reads the ProvidedFlagInit once, at creation, and hands InitRelay a plain number, so the
 * component does not need the context later.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/InitRelayConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Lifecycle/InitRelay.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ProvidedFlagInit.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> InitRelayConfig::Create(EntityInitContext& context) const {
    const ProvidedFlagInit* flag = context.Inits().GetOrDefault<ProvidedFlagInit>();
    // A missing flag counts like a false one: both give 0, and only true gives 1.
    return std::make_unique<InitRelay>(flag != nullptr && flag->Value() ? 1 : 0);
}

const TypeInfo& InitRelayConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<InitRelayConfig>("InitRelayConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
