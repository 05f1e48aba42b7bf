/*
 * Ties the config type to what it makes: StaticType describes it as creatable, and Create builds a
 * new ParentReturn from the entity's context.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/ParentReturnConfig.h"

#include "Veltor.Mods.Yarv2/Lifecycle/ParentReturn.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> ParentReturnConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ParentReturn>(context);
}

const TypeInfo& ParentReturnConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ParentReturnConfig>("ParentReturnConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
