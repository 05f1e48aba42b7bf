/*
 * Describes PackageMountLoader to the type system on first use, as a base without a factory.
 */
#include "Veltor.Game/Content/PackageMountLoader.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

const TypeInfo& PackageMountLoader::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PackageMountLoader>("PackageMountLoader");
    return info;
}

} // namespace Veltor
