#pragma once

// The rules of a carrier's hold: the carry types it takes, the weight it
// holds, the passengers it starts with, where and how it unloads, the flags
// it raises on its entity while loading, per passenger and per passenger
// type, and what becomes of the passengers when it dies or changes owner.
//
//     CarrierHold:
//         AcceptedTypes: infantry
//         MaxWeight: 5
//         LoadedFlag: loaded
//         InitialPassengers: rifleman, rifleman

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/GrantedFlagNameSource.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class CarrierHoldConfig : public Common::TwoConditionComponentConfig, public Common::GrantedFlagNameSource {
public:
    static constexpr std::string_view DefaultVoice = "Action";
    static constexpr std::string_view DefaultUnloadCursor = "deploy";
    static constexpr std::string_view DefaultUnloadBlockedCursor = "deploy-blocked";

    std::set<std::string> AcceptedTypes;
    std::vector<std::string> InitialPassengers;
    // Empty: unloading is allowed on any terrain.
    std::set<std::string> UnloadTerrainTypes;
    std::string UnloadVoice{DefaultVoice};
    std::string UnloadCursor{DefaultUnloadCursor};
    std::string UnloadBlockedCursor{DefaultUnloadBlockedCursor};
    // Held while any reservation is open.
    std::string LoadingFlag;
    // Obtained once per passenger held.
    std::string LoadedFlag;
    // Passenger entity type -> flag obtained once per such passenger.
    OrderedMap<std::string, std::string> PassengerTypeFlags;
    int32_t MaxWeight = 0;
    bool UnloadAllOnNotice = true;
    bool EjectOnDeath = false;
    WorldLength UnloadRange{5120};
    // In facing steps of 256 a turn, added to the carrier's facing.
    int32_t PassengerFacing = 128;
    int32_t ReleaseDelay = 8;
    int32_t UnloadDelay = 8;
    int32_t ExtraTicks = 25;
    bool PassengersFollowOwner = true;

    // The flags of PassengerTypeFlags.
    std::vector<std::string> PassengerFlagNames() const;
    std::vector<std::string> GrantedFlagNames() const override { return PassengerFlagNames(); }

    // Each initial passenger must name an entity type that can be carried
    // (its weight comes from its carried-entity configuration) and that has
    // a mover to leave with.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
