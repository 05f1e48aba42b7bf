/*
 * Registers the type description of the fall marker, built once on first use and shared
 * afterwards.
 */
#include "Veltor.Mods.Common/Movement/FallingComponent.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& FallingComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FallingComponent>("FallingComponent");
    return info;
}

} // namespace Veltor::Common
