/*
 * Makes a view service that starts from the configured switch, and describes that switch to the
 * type system.
 */
#include "Veltor.Mods.Common/World/WorldViewServiceConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/WorldViewService.h"

namespace Veltor::Common {

std::unique_ptr<Object> WorldViewServiceConfig::Create(EntityInitContext&) const {
    auto service = std::make_unique<WorldViewService>();
    // Copied once, so later changes to the service leave the configuration alone; the followed
    // source stays null and the mode PlainMode.
    service->Enabled = Enabled;
    return service;
}

const TypeInfo& WorldViewServiceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldViewServiceConfig>("WorldViewServiceConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Enabled", &WorldViewServiceConfig::Enabled)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
