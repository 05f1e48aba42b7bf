#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingText.h"

namespace Veltor::Yarv2 {

ScenarioSettingsC ScenarioSettingsC::Read(const ScenarioSettingLookup& lookup) {
    ScenarioSettingsC settings;
    if (!ScenarioSettingText::IsEnabled(lookup(EnabledKey))) return settings;
    settings.Enabled = true;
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
    std::string_view rest = decoded;
    while (true) {
        const std::size_t cut = rest.find(',');
        const std::string_view piece = TrimWhiteSpace(rest.substr(0, cut));
        if (!piece.empty()) names.insert(ToLowerInvariant(piece));
        if (cut == std::string_view::npos) return names;
        rest.remove_prefix(cut + 1);
    }
}

} // namespace Veltor::Yarv2
