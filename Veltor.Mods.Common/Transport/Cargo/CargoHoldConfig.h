#pragma once

// The rules of a cargo hold: what it accepts, how much it carries, what it
// starts with, the flags it raises while loading and loaded, and the waits
// of its loading stops and unloads.
//
//     CargoHold:
//         AcceptedCargoTypes: Infantry
//         Capacity: 5
//         LoadedFlag: loaded
//         UnloadTerrainNames: Clear, Road

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class CargoHoldConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultUnloadPointer = "deploy";
    static constexpr std::string_view DefaultUnloadBlockedPointer = "deploy-blocked";

    std::set<std::string> AcceptedCargoTypes;
    std::vector<std::string> InitialCargo;
    // Empty: unloading is allowed on any terrain.
    std::set<std::string> UnloadTerrainNames;
    std::string CommandFeedback;
    std::string UnloadPointer{DefaultUnloadPointer};
    std::string UnloadBlockedPointer{DefaultUnloadBlockedPointer};
    // Held while any reservation is open.
    std::string LoadingFlag;
    // Obtained once per loaded passenger.
    std::string LoadedFlag;
    // Passenger descriptor name -> flag obtained once per such passenger.
    OrderedMap<std::string, std::string> PassengerTypeFlags;
    int32_t Capacity = 0;
    bool EjectOnRelease = true;
    bool SurviveHoldDeath = false;
    WorldLength UnloadRange{5120};
    TurnAngle PassengerFacingOffset{512};
    int32_t PostLoadWait = 8;
    int32_t UnloadStartWait = 8;
    int32_t UnloadClosingWait = 25;

    CargoHoldConfig();

    // The flags the hold may raise per passenger type.
    std::vector<std::string> LoadingFlagNames() const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
