/*
 * Reads the survey group, judges which entity types are worth a survey, and lays the chosen ones
 * out as cases. Names are trimmed and lower-cased on both sides, in the filter and in the case
 * lists, so that they compare equal whatever their spelling. Classify supplies the kind by which
 * BatchCases groups types, while QueueCases works from names alone. Neither list applies the name
 * filter: a caller asks Allows for that beforehand. Both repeat the whole set once per repetition,
 * so a count below 1 gives an empty list.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/World/SelectableConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingText.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Yarv2 {

ScenarioSettingsC ScenarioSettingsC::Read(const ScenarioSettingLookup& lookup) {
    ScenarioSettingsC settings;
    if (!ScenarioSettingText::IsEnabled(lookup(EnabledKey))) return settings;
    settings.Enabled = true;
    // The bounds hold only for values read from text; CreateEnabled stores its repetitions as
    // given.
    settings.Repetitions = ParseClampedInt(lookup(RepetitionsKey), DefaultRepetitions, 1, 10);
    settings.ObserveTicks = ParseClampedInt(lookup(ObserveTicksKey), DefaultObserveTicks, 1, 250);
    settings.CaseTickLimit = ParseClampedInt(lookup(CaseTickLimitKey), DefaultCaseTickLimit, 25, 2500);
    settings.BatchSize = ParseClampedInt(lookup(BatchSizeKey), DefaultBatchSize, 1, 20);
    settings.RunName = ScenarioSettingText::RunNameOrTimeStamp(lookup(RunNameKey));
    settings.NameFilter = ParseNameFilter(lookup(NameFilterKey));
    return settings;
}

ScenarioSettingsC ScenarioSettingsC::CreateEnabled(int32_t repetitions) {
    ScenarioSettingsC settings;
    settings.Enabled = true;
    settings.Repetitions = repetitions;
    settings.ObserveTicks = DefaultObserveTicks;
    settings.CaseTickLimit = DefaultCaseTickLimit;
    settings.BatchSize = DefaultBatchSize;
    settings.RunName = std::string(ScenarioSettingText::BuiltInRunName);
    // NameFilter stays empty, so Allows lets every name pass.
    return settings;
}

int32_t ScenarioSettingsC::ParseClampedInt(const std::optional<std::string>& text, int32_t defaultValue, int32_t min,
                                           int32_t max) {
    return ScenarioSettingText::ParseClampedInt(text, defaultValue, min, max);
}

std::string ScenarioSettingsC::SanitiseRunName(const std::optional<std::string>& text) {
    return ScenarioSettingText::FilterRunName(text);
}

ScenarioSettingsC::NameSet ScenarioSettingsC::ParseNameFilter(const std::optional<std::string>& text) {
    NameSet names;
    if (!text) return names;
    const std::string decoded = DecodeUtf8(std::string_view(*text));
    // The pieces are views into decoded, which therefore has to outlive the loop.
    std::string_view rest = decoded;
    while (true) {
        const std::size_t cut = rest.find(',');
        // Without a further comma cut is npos, and substr then takes the whole remainder, so the
        // last name is handled before the return. " Tank,,APC" gives "apc" and "tank".
        const std::string_view piece = TrimWhiteSpace(rest.substr(0, cut));
        // A filter of only commas and blanks leaves the set empty, which Allows treats as no
        // filter.
        if (!piece.empty()) names.insert(ToLowerInvariant(piece));
        if (cut == std::string_view::npos) return names;
        rest.remove_prefix(cut + 1);
    }
}

namespace {

std::string NormalisedName(std::string_view name) { return ToLowerInvariant(TrimWhiteSpace(name)); }

} // namespace

bool ScenarioSettingsC::IsCandidate(std::string_view name, const EntityDescriptor& descriptor) {
    // IsUsableName refuses an empty name, so it has to run before front(). The '^' test looks at
    // the untrimmed first character.
    if (!IsUsableName(name) || name.front() == '^') return false;
    return descriptor.HasConfig<Common::HealthConfig>() && descriptor.HasConfig<Common::SelectableConfig>() &&
           (descriptor.HasConfig<Common::FootprintComponentConfig>() || descriptor.HasConfig<Common::MoverConfig>());
}

bool ScenarioSettingsC::IsUsableName(std::string_view name) {
    return !TrimWhiteSpace(name).empty() && name.find('.') == std::string_view::npos;
}

int32_t ScenarioSettingsC::Classify(const EntityDescriptor& descriptor) {
    const auto* footprint = descriptor.GetConfigOrDefault<Common::FootprintComponentConfig>();
    // The null test guards the access: a type without a footprint, such as a pure mover, has no
    // buildable terrain to ask for.
    const bool onWater = footprint != nullptr && footprint->BuildableTerrain.contains(std::string(WaterTerrain));
    return KindFromFlags(footprint != nullptr, descriptor.HasConfig<Common::ProductionExitSpawnerConfig>(), onWater);
}

int32_t ScenarioSettingsC::KindFromFlags(bool hasPlacement, bool produces, bool onWater) {
    if (!hasPlacement) return 0;
    // Water is tested before production, so a water structure that also produces is kind 3, not 2.
    if (onWater) return 3;
    return produces ? 2 : 1;
}

bool ScenarioSettingsC::Allows(const ScenarioSettingsC& settings, std::string_view name) {
    return settings.NameFilter.empty() || settings.NameFilter.contains(NormalisedName(name));
}

std::vector<BatchMember> ScenarioSettingsC::QueueCases(const ScenarioSettingsC& settings,
                                                       const std::vector<std::string>& candidateNames) {
    // The set both sorts the names and drops repeats, so the order of the candidates does not
    // affect the cases.
    NameSet names;
    for (const std::string& name : candidateNames)
        if (!name.empty()) names.insert(NormalisedName(name));
    std::vector<BatchMember> cases;
    // With 3 repetitions, 2 names and the 2 variants this gives 12 members, and the first
    // repetition is complete before the second begins.
    for (int32_t repetition = 1; repetition <= settings.Repetitions; ++repetition)
        for (const std::string& name : names)
            for (std::string_view variant : DamageVariants)
                cases.push_back(BatchMember{name, std::string(variant), repetition, 0});
    return cases;
}

std::vector<ProbeCase> ScenarioSettingsC::BatchCases(const ScenarioSettingsC& settings,
                                                     const std::vector<NameAndKind>& candidates) {
    std::vector<NameAndKind> types;
    NameSet seen;
    for (const NameAndKind& candidate : candidates) {
        if (TrimWhiteSpace(candidate.Name).empty()) continue;
        std::string name = NormalisedName(candidate.Name);
        // insert reports whether the name is new, so a later repeat is dropped together with its
        // kind, even when that differs. The set takes a copy, which leaves name free to be moved.
        if (seen.insert(name).second) types.push_back(NameAndKind{std::move(name), candidate.Kind});
    }
    // The names are unique by now, so kind and name settle the order completely.
    std::stable_sort(types.begin(), types.end(), [](const NameAndKind& a, const NameAndKind& b) {
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.Name < b.Name;
    });
    std::vector<int32_t> kinds;
    // The types are sorted by kind, so equal kinds lie side by side and comparing with the last
    // one is enough to list each kind once.
    for (const NameAndKind& type : types)
        if (kinds.empty() || kinds.back() != type.Kind) kinds.push_back(type.Kind);
    // The batch loop advances by this size, so 0, which is also the field's initial value, would
    // never let it end.
    const auto batchSize = static_cast<std::size_t>(std::max(settings.BatchSize, 1));
    std::vector<ProbeCase> cases;
    int32_t number = 0;
    for (int32_t repetition = 1; repetition <= settings.Repetitions; ++repetition) {
        for (int32_t kind : kinds) {
            // The pointers refer into types, which must not change from here on.
            std::vector<const NameAndKind*> ofKind;
            for (const NameAndKind& type : types)
                if (type.Kind == kind) ofKind.push_back(&type);
            for (std::string_view variant : DamageVariants) {
                for (std::size_t first = 0; first < ofKind.size(); first += batchSize) {
                    ProbeCase batch;
                    // The number runs on across repetitions, kinds and variants, which keeps the
                    // ids distinct. Four digits are a minimum width: 7 gives 0007 and 10000 keeps
                    // its five.
                    batch.Id = fmt::format("{}{:04}", ProbeCase::IdPrefix, ++number);
                    batch.Variant = std::string(variant);
                    batch.Kind = kind;
                    // The last batch of a kind may be short: 45 types at a size of 20 give batches
                    // of 20, 20 and 5. Kinds do not share a batch.
                    const std::size_t last = std::min(first + batchSize, ofKind.size());
                    for (std::size_t i = first; i < last; ++i)
                        batch.Members.push_back(BatchMember{ofKind[i]->Name, batch.Variant, repetition, kind});
                    cases.push_back(std::move(batch));
                }
            }
        }
    }
    return cases;
}

int32_t ScenarioSettingsC::StartIndex(int32_t attempt, int32_t count) noexcept {
    if (count < 1) return 0;
    // The product is formed in 64 bits because a large attempt times 997 exceeds 32. Attempt 3
    // over 100 cells gives 2991 mod 100, so 91. As 997 is prime, successive attempts from 0 reach
    // every cell once in count steps unless count is a multiple of it.
    const uint64_t product = static_cast<uint64_t>(std::max(attempt, 0)) * 997u;
    return static_cast<int32_t>(product % static_cast<uint64_t>(count));
}

} // namespace Veltor::Yarv2
