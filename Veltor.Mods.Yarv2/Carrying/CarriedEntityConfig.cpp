/*
 * Registers the passenger settings under the names a rule file uses, lists the flags that
 * CarrierTypeFlags can grant, and builds the run-time component. CarriedEntity keeps a pointer to
 * the configuration that made it and reads weight, flags and relationships from there, so the
 * configuration must outlive the component.
 */
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Yarv2/Carrying/CarriedEntity.h"

namespace Veltor::Yarv2 {

std::vector<std::string> CarriedEntityConfig::CarrierTypeFlagNames() const {
    std::vector<std::string> names;
    // The carrier types are dropped and the flags kept in the map's order; two carrier types with
    // the same flag list it twice.
    for (const auto& [carrier, flag] : CarrierTypeFlags) names.push_back(flag);
    return names;
}

std::unique_ptr<Object> CarriedEntityConfig::Create(EntityInitContext&) const {
    return std::make_unique<CarriedEntity>(this);
}

const TypeInfo& CarriedEntityConfig::StaticType() {
    using C = CarriedEntityConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CarriedEntityConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<Common::GrantedFlagNameSource>()
                                      .Field("CarryType", &C::CarryType)
                                      .Field("RidingFlag", &C::RidingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("CarrierTypeFlags", &C::CarrierTypeFlags)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("EnterVoice", &C::EnterVoice)
                                      .Field("RequireForceFlag", &C::RequireForceFlag)
                                      .Field("Weight", &C::Weight)
                                      .Field("TargetRelationships", &C::TargetRelationships)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
