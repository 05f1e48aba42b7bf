/*
 * Describes the launch effect as a WeaponSequenceEffect, under the type name TeskLaunchEffect.
 */
#include "Veltor.Mods.Tesk/Effects/LaunchEffect.h"

namespace Veltor::Tesk {

const TypeInfo& LaunchEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LaunchEffect>("TeskLaunchEffect").Base<WeaponSequenceEffect>();
    return info;
}

} // namespace Veltor::Tesk
