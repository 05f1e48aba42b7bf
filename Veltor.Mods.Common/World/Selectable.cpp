/*
 * Gives the selectable component its type description, built on first use and shared afterwards.
 */
#include "Veltor.Mods.Common/World/Selectable.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& Selectable::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<Selectable>("Selectable");
    return info;
}

} // namespace Veltor::Common
