/*
 * Creates an entity's ApparentOwner from a configuration without settings.
 */
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwnerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwner.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> ApparentOwnerConfig::Create(EntityInitContext& context) const {
    // Only the entity is passed on; the component looks up its Concealment later, in Created.
    return std::make_unique<ApparentOwner>(context.Entity());
}

const TypeInfo& ApparentOwnerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ApparentOwnerConfig>("ApparentOwnerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
