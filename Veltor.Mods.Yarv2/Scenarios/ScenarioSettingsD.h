#pragma once

// The fourth scenario settings group: a mass-spawn run of many entities. On
// only when its count key names one of the allowed counts.

#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnCameraMode.h"
#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnOrderMode.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioSettingsD {
public:
    static constexpr std::string_view CountKey = "MASS_SPAWN_COUNT";
    static constexpr std::string_view OrderModeKey = "MASS_SPAWN_ORDERS";
    static constexpr std::string_view CameraModeKey = "MASS_SPAWN_CAMERA";
    static constexpr std::string_view PauseKey = "MASS_SPAWN_PAUSE";
    static constexpr std::string_view EntityTypeKey = "MASS_SPAWN_TYPE";
    // The type spawned when the entity type key is blank.
    static constexpr std::string_view BuiltInEntityType = "rifleman";

    bool Enabled = false;
    int32_t EntityCount = 0;
    MassSpawnOrderMode OrderMode = MassSpawnOrderMode::None;
    MassSpawnCameraMode CameraMode = MassSpawnCameraMode::Entities;
    bool PauseAtEnd = false;
    std::string EntityType;

    // 100, 300, 600 and 1000.
    static const std::set<int32_t>& AllowedCounts();

    static ScenarioSettingsD Read(const ScenarioSettingLookup& lookup);
};

} // namespace Veltor::Yarv2
