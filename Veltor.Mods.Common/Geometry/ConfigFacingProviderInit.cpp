/*
 * Keeps a facing function under an instance name, and describes the type without a factory.
 */
#include "Veltor.Mods.Common/Geometry/ConfigFacingProviderInit.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

ConfigFacingProviderInit::ConfigFacingProviderInit(std::string instanceName, FacingFunction facing)
    : EntityInit(std::move(instanceName)), facing_(std::move(facing)) {
    // The member is tested because the parameter has been moved from. Users of Function() can rely
    // on it being callable.
    if (!facing_) throw ArgumentNullError("facing");
}

const TypeInfo& ConfigFacingProviderInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConfigFacingProviderInit>("ConfigFacingProviderInit")
                                      .Base<EntityInit>()
                                      .Interface<UnsavedInit>();
    return info;
}

} // namespace Veltor::Common
