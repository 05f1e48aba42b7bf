/*
 * Registers a conditional component and its configuration, which holds a set of names, and creates
 * the one from the other.
 */
#include "Veltor.Mods.Common/Markers/SwitchableNames.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> SwitchableNamesConfig::Create(EntityInitContext&) const {
    return std::make_unique<SwitchableNames>(*this);
}

const TypeInfo& SwitchableNamesConfig::StaticType() {
    // The registered name is not the class name, so a lookup by name has to use this string, and
    // renaming the class does not change it.
    static const TypeInfo& info = TypeInfo::Describe<SwitchableNamesConfig>("BaseOnlyComponentBConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Names", &SwitchableNamesConfig::Names)
                                      .Creatable();
    return info;
}

const TypeInfo& SwitchableNames::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SwitchableNames>("BaseOnlyComponentB").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
