/*
 * Obtains the mount loader's type description on the first call and returns it from then on.
 */
#include "Veltor.Game/Content/Packages/PackageMountLoader.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& PackageMountLoader::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PackageMountLoader>("PackageMountLoader");
    return info;
}

} // namespace Veltor
