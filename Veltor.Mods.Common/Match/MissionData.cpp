/*
 * Registers the mission data component and its configuration with the type system, listing the
 * four text fields by name, and lets the configuration make its component.
 */
#include "Veltor.Mods.Common/Match/MissionData.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MissionData::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MissionData>("MissionData");
    return info;
}

// The component gets a pointer to this configuration, not a copy of its texts, so the
// configuration must stay alive and in place as long as the component.
std::unique_ptr<Object> MissionDataConfig::Create(EntityInitContext&) const {
    return std::make_unique<MissionData>(*this);
}

const TypeInfo& MissionDataConfig::StaticType() {
    using C = MissionDataConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MissionDataConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Briefing", &C::Briefing)
                                      .Field("FirstVideo", &C::FirstVideo)
                                      .Field("SecondVideo", &C::SecondVideo)
                                      .Field("StartVideo", &C::StartVideo)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
