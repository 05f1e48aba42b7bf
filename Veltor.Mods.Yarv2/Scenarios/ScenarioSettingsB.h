#pragma once

// The second scenario settings group: the weapon impact cases, checked
// against screen captures and the engine's trace. Off unless its enable key
// reads as true.

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCase.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ScenarioSettingsB {
public:
    static constexpr std::string_view EnabledKey = "IMPACTS";
    static constexpr std::string_view StepTickLimitKey = "IMPACTS_TICK_LIMIT";
    static constexpr std::string_view RunNameKey = "IMPACTS_RUN_NAME";

    static constexpr int32_t DefaultStepTickLimit = 300;
    static constexpr int32_t MinStepTickLimit = 60;
    static constexpr int32_t MaxStepTickLimit = 1200;

    bool Enabled = false;
    int32_t StepTickLimit = DefaultStepTickLimit;
    std::string RunName;

    static ScenarioSettingsB Read(const ScenarioSettingLookup& lookup);
    // The limit is taken as it is, unclamped.
    static ScenarioSettingsB CreateEnabled(int32_t stepTickLimit);

    static std::string SanitiseRunName(const std::optional<std::string>& text);

    // The sixteen cases of a run: for each catalogue definition in order,
    // variant 0 then 1, and for each the position case before the entity
    // case.
    static std::vector<ScenarioCase> EnumerateCases();

    static int32_t ConstSixteen() { return 16; }
    static int32_t ConstTwo() { return 2; }
    static bool FitsPairs(int32_t a, int32_t b) { return b >= 0 && b < 16 && int64_t{2} * b + 2 <= a; }
    static bool IsZero(int32_t value) { return value == 0; }
    bool LimitBelow(int32_t ticks) const { return StepTickLimit < ticks; }
};

} // namespace Veltor::Yarv2
