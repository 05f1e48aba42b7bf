/*
 * Creates the mender from its config and describes both types on top of their conditional bases.
 * The code that heals and charges reads these settings from the mender's config; here they are
 * only bound to their names.
 */
#include "Veltor.Mods.Common/Movement/Docking/HostMender.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> HostMenderConfig::Create(EntityInitContext&) const {
    return std::make_unique<HostMender>(this);
}

const TypeInfo& HostMenderConfig::StaticType() {
    using C = HostMenderConfig;
    // The description is built on the first call and shared afterwards. A setting added to the
    // class needs its own Field line here to be part of it.
    static const TypeInfo& info = TypeInfo::Describe<C>("HostMenderConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("HealKinds", &C::HealKinds)
                                      .Field("StartSound", &C::StartSound)
                                      .Field("StartText", &C::StartText)
                                      .Field("DoneSound", &C::DoneSound)
                                      .Field("DoneText", &C::DoneText)
                                      .Field("ValuePercent", &C::ValuePercent)
                                      .Field("HealAmount", &C::HealAmount)
                                      .Field("StepInterval", &C::StepInterval)
                                      .Field("OwnerReward", &C::OwnerReward)
                                      .Creatable();
    return info;
}

const TypeInfo& HostMender::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HostMender>("HostMender").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
