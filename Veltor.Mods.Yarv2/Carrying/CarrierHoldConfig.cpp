/*
 * Checks the starting passengers of a carrier hold when the rule set loads, builds the hold for an
 * entity, and describes the configuration's fields by name. The type description ties each field
 * name to a member. RuleSetLoaded then tests the listed passenger types against the entity
 * descriptors and throws ContentError at the first unusable one. Create hands the configuration to
 * a new CarrierHold, which reads its initial contents from the same list when the entity's init
 * gives none.
 */
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::vector<std::string> CarrierHoldConfig::PassengerFlagNames() const {
    std::vector<std::string> names;
    // Only the flags are collected, one per entry and in map order, so two types that share a flag
    // yield it twice; an empty map gives an empty list.
    for (const auto& [type, flag] : PassengerTypeFlags) names.push_back(flag);
    return names;
}

// The base class's step runs first. An empty InitialPassengers passes without any lookup.
void CarrierHoldConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    for (const std::string& type : InitialPassengers) {
        // The lookup uses the lower-cased name, so 'Rifle' is sought as 'rifle', while the error
        // messages keep the spelling of the configuration.
        const EntityDescriptor* descriptor = rules.Descriptors().TryGetValue(AsciiLowerCase(type));
        if (descriptor == nullptr)
            throw ContentError(
                fmt::format("The carrier hold of '{}' starts with '{}', which is no entity type.", owner.Name, type));
        // This must follow the null test, since it dereferences the descriptor.
        // CarrierHold::WeightOf throws KeyNotFoundError for a passenger without this
        // configuration; testing here reports it with the carrier and type named.
        if (descriptor->GetConfigOrDefault<CarriedEntityConfig>() == nullptr)
            throw ContentError(fmt::format(
                "The carrier hold of '{}' starts with '{}', which has no CarriedEntity and cannot be carried.",
                owner.Name, type));
        // Unloading hands the passenger to its mover; one without could never leave.
        if (!descriptor->HasConfig<Common::MoverConfig>())
            throw ContentError(fmt::format(
                "The carrier hold of '{}' starts with '{}', which has no mover and could never be unloaded.",
                owner.Name, type));
    }
}

// The caller owns the returned hold; the hold gets a plain pointer to this configuration and no
// share in its ownership.
std::unique_ptr<Object> CarrierHoldConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CarrierHold>(this, context);
}

const TypeInfo& CarrierHoldConfig::StaticType() {
    using C = CarrierHoldConfig;
    // Built once, on the first call, and shared by later ones. Each FieldMarker follows the flag
    // field it marks, so keep the pairs together when adding or moving fields.
    static const TypeInfo& info = TypeInfo::Describe<C>("CarrierHoldConfig")
                                      .Base<Common::TwoConditionComponentConfig>()
                                      .Interface<Common::GrantedFlagNameSource>()
                                      .Field("AcceptedTypes", &C::AcceptedTypes)
                                      .Field("InitialPassengers", &C::InitialPassengers)
                                      .Field("UnloadTerrainTypes", &C::UnloadTerrainTypes)
                                      .Field("UnloadVoice", &C::UnloadVoice)
                                      .Field("UnloadCursor", &C::UnloadCursor)
                                      .Field("UnloadBlockedCursor", &C::UnloadBlockedCursor)
                                      .Field("LoadingFlag", &C::LoadingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LoadedFlag", &C::LoadedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("PassengerTypeFlags", &C::PassengerTypeFlags)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("MaxWeight", &C::MaxWeight)
                                      .Field("UnloadAllOnNotice", &C::UnloadAllOnNotice)
                                      .Field("EjectOnDeath", &C::EjectOnDeath)
                                      .Field("UnloadRange", &C::UnloadRange)
                                      .Field("PassengerFacing", &C::PassengerFacing)
                                      .Field("ReleaseDelay", &C::ReleaseDelay)
                                      .Field("UnloadDelay", &C::UnloadDelay)
                                      .Field("ExtraTicks", &C::ExtraTicks)
                                      .Field("PassengersFollowOwner", &C::PassengersFollowOwner)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
