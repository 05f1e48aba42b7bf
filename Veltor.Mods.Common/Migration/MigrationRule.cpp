#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MigrationRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MigrationRule>("MigrationRule");
    return info;
}

} // namespace Veltor::Common
