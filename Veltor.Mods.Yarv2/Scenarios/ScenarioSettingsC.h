#pragma once

// The third scenario settings group: the spawn-and-kill surveys of entity
// types in batches. Off unless its enable key reads as true.

#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/BatchMember.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/NameAndKind.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ProbeCase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
}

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

    // The survey cases. The damage kinds every case list walks, in order.
    static constexpr std::array<std::string_view, 2> DamageVariants = {"ExplosionDeath", "FireDeath"};
    // The buildable terrain that makes a structure a water structure.
    static constexpr std::string_view WaterTerrain = "Water";

    // A type worth surveying: a usable name not starting with '^' (the
    // rules' templates), health, selectable, and a footprint or a mover.
    static bool IsCandidate(std::string_view name, const EntityDescriptor& descriptor);
    // Not blank and without '.'.
    static bool IsUsableName(std::string_view name);
    // 0 without a footprint; else 3 for a water structure, 2 for one that
    // releases what it produces, 1 for the others.
    static int32_t Classify(const EntityDescriptor& descriptor);
    static int32_t KindFromFlags(bool hasPlacement, bool produces, bool onWater);
    // Whether the name filter lets the name (trimmed, lower-cased) pass.
    static bool Allows(const ScenarioSettingsC& settings, std::string_view name);
    // The queue's cases: the names trimmed, lower-cased, without repeats and
    // sorted; per repetition, per name, per variant one member of kind 0.
    static std::vector<BatchMember> QueueCases(const ScenarioSettingsC& settings,
                                               const std::vector<std::string>& candidateNames);
    // The batch cases: the types normalised as above (the first of equal
    // names kept), ordered by kind, then name; per repetition, kind and
    // variant the kind's types cut into batches of at most BatchSize, the
    // cases numbered from 1 over the whole list.
    static std::vector<ProbeCase> BatchCases(const ScenarioSettingsC& settings,
                                             const std::vector<NameAndKind>& candidates);
    // Where a search over count cells starts for an attempt: 0 without
    // cells, else (max(attempt, 0) x 997) mod count.
    static int32_t StartIndex(int32_t attempt, int32_t count) noexcept;
    static int32_t ConstThree() noexcept { return 3; }
    static bool IsZero(int32_t value) noexcept { return value == 0; }
    static bool AndNot(bool a, bool b) noexcept { return a && !b; }
};

} // namespace Veltor::Yarv2
