/*
 * Describes the marker and its configuration; ClassFilteredCrushable looks for the configuration
 * on a crusher's descriptor, so the marker object itself holds no state.
 */
#include "Veltor.Mods.Common/Combat/Crushing/AllyCrusherMarker.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& AllyCrusherMarker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AllyCrusherMarker>("AllyCrusherMarker");
    return info;
}

const TypeInfo& AllyCrusherMarkerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AllyCrusherMarkerConfig>("AllyCrusherMarkerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
