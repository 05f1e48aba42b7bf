/*
 * Makes the component, which keeps a pointer to this configuration and reads its list at each
 * lookup, and describes that list to the type system under the name Names.
 */
#include "Veltor.Mods.Tesk/Rules/NameListComponentConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/NameListComponent.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> NameListComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<NameListComponent>(*this);
}

const TypeInfo& NameListComponentConfig::StaticType() {
    using C = NameListComponentConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("NameListComponentConfig").Base<ComponentConfig>().Field("Names", &C::Names).Creatable();
    return info;
}

} // namespace Veltor::Tesk
