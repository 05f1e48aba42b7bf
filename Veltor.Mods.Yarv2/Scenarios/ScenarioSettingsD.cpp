/*
 * Reads the mass-spawn group, where the count serves as the switch and the other keys are read
 * only after it is accepted. Each of those has its own fallback, so a bad order, camera or type
 * does not turn the run off.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsD.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingText.h"

#include <optional>

namespace Veltor::Yarv2 {

const std::set<int32_t>& ScenarioSettingsD::AllowedCounts() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::set<int32_t> counts = {100, 300, 600, 1000};
    return counts;
}

ScenarioSettingsD ScenarioSettingsD::Read(const ScenarioSettingLookup& lookup) {
    ScenarioSettingsD settings;
    const std::optional<int32_t> count = ScenarioSettingText::ParseInt32(lookup(CountKey));
    // The count is matched, not clamped: "300" enables the run, while "500" leaves it off with a
    // count of 0 and an empty entity type.
    if (!count || !AllowedCounts().contains(*count)) return settings;
    settings.Enabled = true;
    settings.EntityCount = *count;
    const std::optional<std::string> order = lookup(OrderModeKey);
    // A missing key and a text that does not parse both end as None.
    settings.OrderMode =
        order ? ParseMassSpawnOrderMode(*order).value_or(MassSpawnOrderMode::None) : MassSpawnOrderMode::None;
    const std::optional<std::string> camera = lookup(CameraModeKey);
    settings.CameraMode = camera ? ParseMassSpawnCameraMode(*camera).value_or(MassSpawnCameraMode::Entities)
                                 : MassSpawnCameraMode::Entities;
    settings.PauseAtEnd = ScenarioSettingText::IsEnabled(lookup(PauseKey));
    const std::optional<std::string> type = lookup(EntityTypeKey);
    // IsBlank also covers the missing text, so type is dereferenced only when it holds one.
    settings.EntityType = ScenarioSettingText::IsBlank(type)
                              ? std::string(BuiltInEntityType)
                              : ToLowerInvariant(TrimWhiteSpace(DecodeUtf8(std::string_view(*type))));
    return settings;
}

} // namespace Veltor::Yarv2
