/*
 * Describes the slot's rules to the loader and builds an OccupantSlot from them for each Create
 * call.
 */
#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"

namespace Veltor::Yarv2 {

// Lists the flags of TypeFlags alone; LinkedFlag and ReservedFlag are not included. Duplicates
// stay: two occupant types that both map to "dived" give that name twice.
std::vector<std::string> OccupantSlotConfig::GrantedFlagNames() const {
    std::vector<std::string> names;
    for (const auto& [type, flag] : TypeFlags) names.push_back(flag);
    return names;
}

// The slot is handed this object's address and not a copy, so the config must outlive every slot
// made from it.
std::unique_ptr<Object> OccupantSlotConfig::Create(EntityInitContext&) const {
    return std::make_unique<OccupantSlot>(*this);
}

// Each FieldMarker call belongs to the field just before it, so a new field must not be put
// between a flag field and its marker.
const TypeInfo& OccupantSlotConfig::StaticType() {
    using C = OccupantSlotConfig;
    // The occupant damages the host through its health, so a host type
    // without one is refused when the rules load.
    static const TypeInfo& info = TypeInfo::Describe<C>("OccupantSlotConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<Common::GrantedFlagNameSource>()
                                      .Marker(DependsOnConfig::Of<Common::HealthConfig>())
                                      .Field("EjectDamageTypes", &C::EjectDamageTypes)
                                      .Field("KillDamageTypes", &C::KillDamageTypes)
                                      .Field("LinkedFlag", &C::LinkedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ReservedFlag", &C::ReservedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("TypeFlags", &C::TypeFlags)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
