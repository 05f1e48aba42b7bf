/*
 * Registers the creator link with the type system and builds it from the init context alone, as
 * the link has no settings and needs no pointer to this config.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLinkConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLink.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> CreatorLinkConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CreatorLink>(context);
}

const TypeInfo& CreatorLinkConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CreatorLinkConfig>("CreatorLinkConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
