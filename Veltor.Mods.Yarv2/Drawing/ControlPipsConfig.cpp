/*
 * Creates the ControlPips of an entity and describes its config, whose fields all come from
 * CountPipsConfig.
 */
#include "Veltor.Mods.Yarv2/Drawing/ControlPipsConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlPips.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> ControlPipsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ControlPips>(context.Entity(), *this);
}

const TypeInfo& ControlPipsConfig::StaticType() {
    // Creatable is set here and not on CountPipsConfig, whose constructor is protected.
    static const TypeInfo& info =
        TypeInfo::Describe<ControlPipsConfig>("ControlPipsConfig").Base<CountPipsConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
