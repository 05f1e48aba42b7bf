#pragma once

// The rules of a launched flying body: the flight its flight action flies
// (pitch up in place, climb, cruise or arc, dive onto the target), the flag
// it holds while airborne and the sound of its launch. UseStepModel flies
// the flight through FlightStep instead of the action's own modes.
//
//     AltitudeComponent:
//         LaunchPitch: 128
//         CruiseSpeed: 40
//         AirborneFlag: airborne

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {

class AltitudeComponentConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    // The colour the map editor and the radar draw the body in.
    static constexpr ArgbColor MapColor{0xFF008000};

    DamageKindSet ArrivalDamageTypes;
    std::string AirborneFlag;
    std::vector<std::string> LaunchSounds;
    TurnAngle InitialPitch;
    int32_t PitchUpTicks = 10;
    int32_t CruiseAltitude = 7168;
    TurnAngle TurnRate{25};
    int32_t TerminalRange = 4096;
    int32_t ArrivalRange = 1536;
    int32_t Acceleration = 0;
    int32_t TerminalAcceleration = 20;
    bool UseStepModel = false;
    TurnAngle AimTurnRate;
    int32_t TerminalSpeedLimit = 0;
    bool Ballistic = false;
    bool Vertical = false;
    int32_t CruiseSpeed = 17;
    TurnAngle LaunchPitch;
    // Height above the terrain from which the body counts as airborne; the
    // default is also where other parts of the rules count a body as in the
    // air.
    static constexpr int32_t DefaultAirborneAltitude = 5;
    int32_t AirborneAltitude = DefaultAirborneAltitude;
    bool LaunchAudibleEverywhere = false;
    float LaunchVolume = 1.0f;

    // ContentError naming the entity type for rules the flight cannot fly:
    // PitchUpTicks below 1 (the pitch step divides by it), ArrivalRange
    // below 1 (the arc and the dive would never arrive), CruiseSpeed below 1
    // with Ballistic (the arc's length divides by it); with UseStepModel
    // also an aim rate of 0 (AimTurnRate, else TurnRate) and a
    // TerminalSpeedLimit below 1.
    void Validate(std::string_view entityType) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    // The body takes no cell, faces north when placed and draws in the map
    // colour.
    std::vector<std::pair<PackedCell, CellSlot>> OccupiedCells(PackedCell) const { return {}; }
    TurnAngle InitialFacing() const { return TurnAngle::Zero; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
