/*
 * Creates a fresh, empty EditHistory on each call without reading the init context, and describes
 * the config as a creatable ComponentConfig under its type name.
 */
#include "Veltor.Mods.Common/Editor/History/EditHistoryConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"

namespace Veltor::Common {

std::unique_ptr<Object> EditHistoryConfig::Create(EntityInitContext&) const { return std::make_unique<EditHistory>(); }

const TypeInfo& EditHistoryConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EditHistoryConfig>("EditHistoryConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
