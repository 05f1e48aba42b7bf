/*
 * Builds PlatformApi's type description on the first call and returns the same one afterwards.
 */
#include "Veltor.Game/Platform/PlatformApi.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& PlatformApi::StaticType() {
    static const TypeInfo& info = TypeInfo::DescribeInterface<PlatformApi>("PlatformApi");
    return info;
}

} // namespace Veltor
