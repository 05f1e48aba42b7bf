/*
 * Pairs a conditional config, which adds only Names to its base, with the component built from it.
 */
#include "Veltor.Mods.Common/Components/BaseOnlyComponentB.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> BaseOnlyComponentBConfig::Create(EntityInitContext&) const {
    return std::make_unique<BaseOnlyComponentB>(*this);
}

const TypeInfo& BaseOnlyComponentBConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BaseOnlyComponentBConfig>("BaseOnlyComponentBConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Names", &BaseOnlyComponentBConfig::Names)
                                      .Creatable();
    return info;
}

const TypeInfo& BaseOnlyComponentB::StaticType() {
    // The base is named explicitly, and this is what links the type to ConditionalComponent in the
    // type description; the config does the same with ConditionalComponentConfig.
    static const TypeInfo& info =
        TypeInfo::Describe<BaseOnlyComponentB>("BaseOnlyComponentB").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
