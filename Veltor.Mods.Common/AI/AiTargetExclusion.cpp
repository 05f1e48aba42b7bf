/*
 * Creates the empty marker component and describes both types, the configuration with its base and
 * as creatable, the component by name alone. Create reads nothing from its context and hands
 * ownership to the caller.
 */
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> AiTargetExclusionConfig::Create(EntityInitContext&) const {
    return std::make_unique<AiTargetExclusion>();
}

const TypeInfo& AiTargetExclusionConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AiTargetExclusionConfig>("AiTargetExclusionConfig").Base<ComponentConfig>().Creatable();
    return info;
}

const TypeInfo& AiTargetExclusion::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiTargetExclusion>("AiTargetExclusion");
    return info;
}

} // namespace Veltor::Common
