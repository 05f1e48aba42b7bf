/*
 * Describes the arrival effect as a WeaponSequenceEffect, under the type name TeskArrivalEffect.
 */
#include "Veltor.Mods.Tesk/Effects/ArrivalEffect.h"

namespace Veltor::Tesk {

const TypeInfo& ArrivalEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ArrivalEffect>("TeskArrivalEffect").Base<WeaponSequenceEffect>();
    return info;
}

} // namespace Veltor::Tesk
