/*
 * Describes the marker and its configuration to the type system, each once on first use; the
 * marker holds no data, so its presence is the information.
 */
#include "Veltor.Mods.Common/Markers/BaseMarker.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& BaseMarker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BaseMarker>("BaseMarker");
    return info;
}

const TypeInfo& BaseMarkerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BaseMarkerConfig>("BaseMarkerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
