/*
 * Describes the fields of a starting set for the rules loader and creates the component that
 * stands for the set on the world entity.
 */
#include "Veltor.Mods.Common/Match/StartingUnitSet.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

// The component gets neither the context nor this configuration, so nothing can be read back
// through it. Code that needs the values takes them from the world entity's descriptor, as
// StartingUnitsPlacer does.
std::unique_ptr<Object> StartingUnitSet::Create(EntityInitContext&) const {
    return std::make_unique<StartingUnitSetComponent>();
}

// Built on the first call and shared afterwards. A new member needs its own Field entry here, or
// the description does not know it.
const TypeInfo& StartingUnitSet::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StartingUnitSet>("StartingUnitSetConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Class", &StartingUnitSet::Class)
                                      .Field("ClassName", &StartingUnitSet::ClassName)
                                      .Field("Factions", &StartingUnitSet::Factions)
                                      .Field("BaseEntity", &StartingUnitSet::BaseEntity)
                                      .Field("SupportEntities", &StartingUnitSet::SupportEntities)
                                      .Field("BaseOffset", &StartingUnitSet::BaseOffset)
                                      .Field("InnerRadius", &StartingUnitSet::InnerRadius)
                                      .Field("OuterRadius", &StartingUnitSet::OuterRadius)
                                      .Field("BaseFacing", &StartingUnitSet::BaseFacing)
                                      .Field("SupportFacing", &StartingUnitSet::SupportFacing)
                                      .Creatable();
    return info;
}

// Not marked Creatable: the component comes from StartingUnitSet::Create.
const TypeInfo& StartingUnitSetComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StartingUnitSetComponent>("StartingUnitSetComponent");
    return info;
}

} // namespace Veltor::Common
