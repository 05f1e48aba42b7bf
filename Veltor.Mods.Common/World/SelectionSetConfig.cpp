/*
 * Creates the selection component and describes its configuration type as a creatable
 * ComponentConfig.
 */
#include "Veltor.Mods.Common/World/SelectionSetConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

namespace Veltor::Common {

// The new set is empty and has no world until its Created runs.
std::unique_ptr<Object> SelectionSetConfig::Create(EntityInitContext&) const {
    return std::make_unique<SelectionSet>();
}

const TypeInfo& SelectionSetConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SelectionSetConfig>("SelectionSetConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
