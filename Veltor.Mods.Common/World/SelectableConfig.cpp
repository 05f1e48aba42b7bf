/*
 * Creates the Selectable component for an entity and describes the config's fields and interfaces
 * to the type system.
 */
#include "Veltor.Mods.Common/World/SelectableConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/Selectable.h"

namespace Veltor::Common {

std::unique_ptr<Object> SelectableConfig::Create(EntityInitContext& context) const {
    // With Class set to infantry the component gets "infantry"; with Class empty, an entity whose
    // descriptor is named e1 gets "e1".
    return std::make_unique<Selectable>(*this, Class.empty() ? context.Entity().DescriptorName() : Class);
}

const TypeInfo& SelectableConfig::StaticType() {
    using C = SelectableConfig;
    // Both interfaces are declared beside the base because other code asks for a config by
    // interface: the input mode looks for SelectablePrioritySource, not for this class.
    static const TypeInfo& info = TypeInfo::Describe<C>("SelectableConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<SelectablePrioritySource>()
                                      .Interface<SelectionVoiceSource>()
                                      .Field("Priority", &C::Priority)
                                      .Field("PriorityModifiers", &C::Modifiers)
                                      .Field("Class", &C::Class)
                                      .Field("Voice", &C::Voice)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
