/*
 * Describes the facing init and provides the factory registered for it.
 */
#include "Veltor.Mods.Common/Data/FacingInit.h"

namespace Veltor::Common {

// Plain new, because std::make_unique cannot reach the private constructor.
std::unique_ptr<Object> FacingInit::CreateEmpty() { return std::unique_ptr<Object>(new FacingInit()); }

const TypeInfo& FacingInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FacingInit>("FacingInit").Base<ValueInit<TurnAngle>>().Factory(&FacingInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
