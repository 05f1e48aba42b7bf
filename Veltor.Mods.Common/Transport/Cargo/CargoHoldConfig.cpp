/*
 * Describes a cargo hold's configuration to the type system and turns it into a live component.
 * The type description ties text field names to the members they fill. Create then builds a
 * CargoHold that is given this configuration object itself, not a copy.
 */
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"

namespace Veltor::Common {

// CommandFeedback is the one default set here instead of in the header, which therefore needs no
// include of the command names.
CargoHoldConfig::CargoHoldConfig() : CommandFeedback(CommandNames::DefaultFeedback) {}

// Gathers the values of PassengerTypeFlags in map order; LoadingFlag and LoadedFlag are not among
// them. Two passenger names mapped to the same flag yield it twice, and an empty map yields an
// empty list.
std::vector<std::string> CargoHoldConfig::LoadingFlagNames() const {
    std::vector<std::string> names;
    for (const auto& [passenger, flag] : PassengerTypeFlags) names.push_back(flag);
    return names;
}

std::unique_ptr<Object> CargoHoldConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CargoHold>(this, context);
}

const TypeInfo& CargoHoldConfig::StaticType() {
    using C = CargoHoldConfig;
    // Each StateFlagNameField marker stands directly after the field it belongs to, so a new field
    // must not be put between the two. The description is built once, on the first call.
    static const TypeInfo& info = TypeInfo::Describe<C>("CargoHoldConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("AcceptedCargoTypes", &C::AcceptedCargoTypes)
                                      .Field("InitialCargo", &C::InitialCargo)
                                      .Field("UnloadTerrainNames", &C::UnloadTerrainNames)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("UnloadPointer", &C::UnloadPointer)
                                      .Field("UnloadBlockedPointer", &C::UnloadBlockedPointer)
                                      .Field("LoadingFlag", &C::LoadingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LoadedFlag", &C::LoadedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("PassengerTypeFlags", &C::PassengerTypeFlags)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Capacity", &C::Capacity)
                                      .Field("EjectOnRelease", &C::EjectOnRelease)
                                      .Field("SurviveHoldDeath", &C::SurviveHoldDeath)
                                      .Field("UnloadRange", &C::UnloadRange)
                                      .Field("PassengerFacingOffset", &C::PassengerFacingOffset)
                                      .Field("PostLoadWait", &C::PostLoadWait)
                                      .Field("UnloadStartWait", &C::UnloadStartWait)
                                      .Field("UnloadClosingWait", &C::UnloadClosingWait)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
