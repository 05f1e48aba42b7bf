/*
 * Describes an init that carries no value, so its presence alone is the message. The registered
 * interfaces mirror the class's base list.
 */
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& NoBuildUpInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NoBuildUpInit>("NoBuildUpInit")
                                      .Base<EntityInit>()
                                      .Interface<SingleInstanceInit>()
                                      .Interface<UnsavedInit>();
    return info;
}

} // namespace Veltor::Common
