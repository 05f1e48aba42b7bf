/*
 * Creates the counter component and describes it and its configuration to TypeInfo, naming
 * OwnerCounter as an interface of the component, the type by which the privilege component looks
 * it up.
 */
#include "Veltor.Mods.Common/Debug/ParticipantCounter.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> ParticipantCounterConfig::Create(EntityInitContext&) const {
    // The configuration has no settings to pass on, so every counter starts at 0.
    return std::make_unique<ParticipantCounter>();
}

const TypeInfo& ParticipantCounterConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ParticipantCounterConfig>("ParticipantCounterConfig").Base<ComponentConfig>().Creatable();
    return info;
}

const TypeInfo& ParticipantCounter::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantCounter>("ParticipantCounter")
                                      .Interface<OwnerCounter>()
                                      .Property("Value", &ParticipantCounter::Value, &ParticipantCounter::SetValue);
    return info;
}

} // namespace Veltor::Common
