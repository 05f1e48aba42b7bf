/*
 * Describes a creation value that holds one cell. CreateEmpty is a member because the default
 * constructor is private, which std::make_unique could not call.
 */
#include "Veltor.Mods.Common/Data/SpawnCellValue.h"

namespace Veltor::Common {

std::unique_ptr<Object> SpawnCellValue::CreateEmpty() { return std::unique_ptr<Object>(new SpawnCellValue()); }

const TypeInfo& SpawnCellValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnCellValue>("SpawnCellValue")
                                      .Base<ValueInit<PackedCell>>()
                                      .Factory(&SpawnCellValue::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
