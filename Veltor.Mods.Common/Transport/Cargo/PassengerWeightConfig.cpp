/*
 * Turns the passenger rules into a live component: the constructor seeds the feedback text, the
 * type description names the fields for a loader to fill, and Create hands the result to a new
 * PassengerComponent. That component keeps a plain pointer to these rules, so they must outlive
 * it.
 */
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerComponent.h"

namespace Veltor::Common {

PassengerWeightConfig::PassengerWeightConfig() : CommandFeedback(CommandNames::DefaultFeedback) {}

// Gives one name per map entry with no filtering, so two transports sharing a flag yield it twice,
// and an empty map gives an empty list.
std::vector<std::string> PassengerWeightConfig::TransportTypeFlagNames() const {
    std::vector<std::string> names;
    for (const auto& [transport, flag] : TransportTypeFlags) names.push_back(flag);
    return names;
}

std::unique_ptr<Object> PassengerWeightConfig::Create(EntityInitContext&) const {
    return std::make_unique<PassengerComponent>(this);
}

const TypeInfo& PassengerWeightConfig::StaticType() {
    using C = PassengerWeightConfig;
    // The static reference builds the description once, on the first call. Each StateFlagNameField
    // marker belongs to the field just before it, so keep the pairs together when inserting
    // fields.
    static const TypeInfo& info = TypeInfo::Describe<C>("PassengerWeightConfig")
                                      .Base<ComponentConfig>()
                                      .Field("CargoKind", &C::CargoKind)
                                      .Field("InsideFlag", &C::InsideFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("TransportTypeFlags", &C::TransportTypeFlags)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("ForceOnlyExpression", &C::ForceOnlyExpression)
                                      .Field("EnterPointer", &C::EnterPointer)
                                      .Field("EnterBlockedPointer", &C::EnterBlockedPointer)
                                      .Field("Weight", &C::Weight)
                                      .Field("PipType", &C::PipType)
                                      .Field("LineColour", &C::LineColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
