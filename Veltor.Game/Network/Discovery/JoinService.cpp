/*
 * Describes JoinService once as a type with the Disposable interface and returns that same
 * description afterwards.
 */
#include "Veltor.Game/Network/Discovery/JoinService.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& JoinService::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<JoinService>("JoinService").Interface<Disposable>();
    return info;
}

} // namespace Veltor
