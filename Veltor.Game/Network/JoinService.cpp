/*
 * Describes the JoinService type on first use, with its Disposable interface, and returns that
 * description afterwards.
 */
#include "Veltor.Game/Network/JoinService.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

const TypeInfo& JoinService::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<JoinService>("JoinService").Interface<Disposable>();
    return info;
}

} // namespace Veltor
