/*
 * Describes the effect base type once, on the first StaticType call.
 */
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

namespace Veltor {

const TypeInfo& WorldEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldEffect>("WorldEffect");
    return info;
}

} // namespace Veltor
