/*
 * Describes the mark by name alone, with no base, fields or listener interfaces.
 */
#include "Veltor.Mods.Common/Movement/Layers/LayerAreaMark.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& LayerAreaMark::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LayerAreaMark>("LayerAreaMark");
    return info;
}

} // namespace Veltor::Common
