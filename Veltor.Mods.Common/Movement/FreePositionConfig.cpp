/*
 * Registers the loadable fields of the free-position rules and builds the component from them. The
 * component keeps a pointer to the config, so the config must outlive it; AllowedTerrain is
 * consulted afresh at each terrain check.
 */
#include "Veltor.Mods.Common/Movement/FreePositionConfig.h"

#include "Veltor.Mods.Common/Movement/FreePosition.h"

namespace Veltor::Common {

std::unique_ptr<Object> FreePositionConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FreePosition>(context, *this);
}

const TypeInfo& FreePositionConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FreePositionConfig>("FreePositionConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AllowedTerrain", &FreePositionConfig::AllowedTerrain)
                                      .Field("DefaultFacing", &FreePositionConfig::DefaultFacing)
                                      .Field("LinkedName", &FreePositionConfig::LinkedName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
