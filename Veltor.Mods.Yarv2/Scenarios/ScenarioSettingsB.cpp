/*
 * Reads the impact group and lists the cases of a run. Read leaves the defaults in place unless
 * the enable key is on, and CreateEnabled fills the same fields without a lookup. EnumerateCases
 * depends on neither: it crosses the catalogue's definitions with two fixed arrays, so its order
 * follows the catalogue first and the arrays after it.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsB.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingText.h"

#include <array>
#include <map>

namespace Veltor::Yarv2 {

ScenarioSettingsB ScenarioSettingsB::Read(const ScenarioSettingLookup& lookup) {
    ScenarioSettingsB settings;
    if (!ScenarioSettingText::IsEnabled(lookup(EnabledKey))) return settings;
    settings.Enabled = true;
    // A number out of range moves to the nearer bound, while text that is no number takes the
    // default: "5000" gives 1200, "10" gives 60 and "abc" gives 300.
    settings.StepTickLimit = ScenarioSettingText::ParseClampedInt(lookup(StepTickLimitKey), DefaultStepTickLimit,
                                                                  MinStepTickLimit, MaxStepTickLimit);
    settings.RunName = ScenarioSettingText::RunNameOrTimeStamp(lookup(RunNameKey));
    return settings;
}

ScenarioSettingsB ScenarioSettingsB::CreateEnabled(int32_t stepTickLimit) {
    ScenarioSettingsB settings;
    settings.Enabled = true;
    settings.StepTickLimit = stepTickLimit;
    settings.RunName = std::string(ScenarioSettingText::BuiltInRunName);
    return settings;
}

std::string ScenarioSettingsB::SanitiseRunName(const std::optional<std::string>& text) {
    return ScenarioSettingText::FilterRunName(text);
}

std::vector<ScenarioCase> ScenarioSettingsB::EnumerateCases() {
    // Keyed by the catalogue's names, since at() below throws std::out_of_range for a definition
    // without an entry. A definition added to the catalogue therefore needs a line in this table
    // too.
    const std::map<std::string, std::string, std::less<>> shortNames = {
        {std::string(ScenarioCatalogue::GrenadeName), "gren"},
        {std::string(ScenarioCatalogue::FlakName), "flak"},
        {std::string(ScenarioCatalogue::MortarName), "mort"},
        {std::string(ScenarioCatalogue::DepthChargeName), "depth"},
    };
    // The order of these two arrays sets the order of the cases: each definition gives ground
    // position, ground entity, water position, water entity.
    constexpr std::array variants = {ScenarioCaseVariant::Ground, ScenarioCaseVariant::Water};
    constexpr std::array targets = {false, true};
    std::vector<ScenarioCase> cases;
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All()) {
        const std::string& shortName = shortNames.at(definition->Name());
        for (ScenarioCaseVariant variant : variants)
            for (bool targetsEntity : targets) {
                std::string name = shortName;
                name += ScenarioCase::NameSeparator;
                name += ToLowerInvariant(ScenarioCaseVariantName(variant));
                name += ScenarioCase::NameSeparator;
                name += targetsEntity ? ScenarioCase::EntityText : ScenarioCase::PositionText;
                // The case keeps the definition's full name as well; the short one serves only
                // inside the case name.
                cases.emplace_back(std::move(name), definition->Name(), variant, targetsEntity);
            }
    }
    return cases;
}

} // namespace Veltor::Yarv2
