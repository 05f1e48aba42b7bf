/*
 * Builds a fresh KeyedEntityRegistry at each Create without reading the init context, and
 * describes the config once, on first use, as a creatable kind of ComponentConfig.
 */
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistryConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"

namespace Veltor::Common {

std::unique_ptr<Object> KeyedEntityRegistryConfig::Create(EntityInitContext&) const {
    return std::make_unique<KeyedEntityRegistry>();
}

const TypeInfo& KeyedEntityRegistryConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<KeyedEntityRegistryConfig>("KeyedEntityRegistryConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
