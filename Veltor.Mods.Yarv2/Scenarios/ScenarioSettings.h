#pragma once

// The first scenario settings group: the projectile flights, judged against
// a reference track file. Off unless its enable key reads as true.

#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioSettings {
public:
    static constexpr std::string_view EnabledKey = "FLIGHTS";
    static constexpr std::string_view StepTickLimitKey = "FLIGHTS_TICK_LIMIT";
    static constexpr std::string_view RunNameKey = "FLIGHTS_RUN_NAME";
    static constexpr std::string_view ReferenceTrackKey = "FLIGHTS_REFERENCE";

    static constexpr int32_t DefaultStepTickLimit = 900;
    static constexpr int32_t MinStepTickLimit = 100;
    static constexpr int32_t MaxStepTickLimit = 2500;

    bool Enabled = false;
    int32_t StepTickLimit = DefaultStepTickLimit;
    std::string RunName;
    // The absolute path of an existing regular file; empty when disabled,
    // unset for CreateEnabled.
    std::optional<std::string> ReferenceTrackPath = std::string();

    // InvalidOperationError for a reference track path that is blank or not
    // absolute; FileNotFoundError (naming the path) when it names no
    // regular file: a missing one, a directory, a pipe or a device. Nothing
    // is opened, so reading never waits on a pipe.
    static ScenarioSettings Read(const ScenarioSettingLookup& lookup);
    static ScenarioSettings CreateEnabled();

    static std::string SanitiseRunName(const std::optional<std::string>& text);
    static bool IsZero(int32_t value) { return value == 0; }
};

} // namespace Veltor::Yarv2
