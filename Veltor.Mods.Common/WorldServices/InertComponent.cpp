/*
 * Creates the do-nothing component and describes it and its configuration to the type system.
 */
#include "Veltor.Mods.Common/WorldServices/InertComponent.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> InertComponentConfig::Create(EntityInitContext&) const {
    // The component stores this pointer and Config() dereferences it unchecked, so the
    // configuration must outlive the component.
    return std::make_unique<InertComponent>(this);
}

const TypeInfo& InertComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<InertComponentConfig>("InertComponentConfig").Base<ComponentConfig>().Creatable();
    return info;
}

const TypeInfo& InertComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<InertComponent>("InertComponent").Interface<CreatedListener>().Interface<CellBlocker>();
    return info;
}

} // namespace Veltor::Common
