/*
 * Describes the view service to the type system by name alone, with no fields or interfaces.
 */
#include "Veltor.Mods.Common/World/WorldViewService.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& WorldViewService::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldViewService>("WorldViewService");
    return info;
}

} // namespace Veltor::Common
