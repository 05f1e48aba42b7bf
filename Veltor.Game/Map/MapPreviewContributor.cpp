/*
 * Describes the interface on the first StaticType call and returns the same reference from then
 * on.
 */
#include "Veltor.Game/Map/MapPreviewContributor.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& MapPreviewContributor::StaticType() {
    static const TypeInfo& info = TypeInfo::DescribeInterface<MapPreviewContributor>("MapPreviewContributor");
    return info;
}

} // namespace Veltor
