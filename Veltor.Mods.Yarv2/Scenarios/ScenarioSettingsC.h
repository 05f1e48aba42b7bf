#pragma once

// The third scenario settings group: the spawn-and-kill surveys of entity
// types in batches. Off unless its enable key reads as true.

#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioSettingsC {
public:
    // Entity type names, compared as bytes; empty lets every name pass.
    using NameSet = std::set<std::string, std::less<>>;

    static constexpr std::string_view EnabledKey = "SURVEYS";
    static constexpr std::string_view RepetitionsKey = "SURVEYS_REPETITIONS";
    static constexpr std::string_view ObserveTicksKey = "SURVEYS_OBSERVE_TICKS";
    static constexpr std::string_view CaseTickLimitKey = "SURVEYS_CASE_TICK_LIMIT";
    static constexpr std::string_view BatchSizeKey = "SURVEYS_BATCH_SIZE";
    static constexpr std::string_view RunNameKey = "SURVEYS_RUN_NAME";
    static constexpr std::string_view NameFilterKey = "SURVEYS_FILTER";

    static constexpr int32_t DefaultRepetitions = 3;
    static constexpr int32_t DefaultObserveTicks = 40;
    static constexpr int32_t DefaultCaseTickLimit = 250;
    static constexpr int32_t DefaultBatchSize = 20;

    bool Enabled = false;
    int32_t Repetitions = 0;
    int32_t ObserveTicks = 0;
    int32_t CaseTickLimit = 0;
    int32_t BatchSize = 0;
    std::string RunName;
    NameSet NameFilter;

    static ScenarioSettingsC Read(const ScenarioSettingLookup& lookup);
    // Repetitions as given; the other numbers take their defaults.
    static ScenarioSettingsC CreateEnabled(int32_t repetitions);

    // The text as a signed 32-bit number clamped into [min, max]; the
    // default when it is missing or does not parse.
    static int32_t ParseClampedInt(const std::optional<std::string>& text, int32_t defaultValue, int32_t min,
                                   int32_t max);
    // As in the other groups: a run name of only removed characters gives
    // empty (Read then takes the time stamp), and at most 80 are kept, so no
    // run writes into the shared results folder itself.
    static std::string SanitiseRunName(const std::optional<std::string>& text);
    // The comma-separated names trimmed and lower-cased, blank ones dropped.
    static NameSet ParseNameFilter(const std::optional<std::string>& text);

    int32_t ConstOne() const { return 1; }
};

} // namespace Veltor::Yarv2
