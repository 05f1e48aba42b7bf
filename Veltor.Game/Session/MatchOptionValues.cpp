/*
 * Turns pairs of value text and label into the ordered table a lobby option is built from. Only
 * the label is localised; the value text is copied unchanged, because it is what an option's state
 * holds and compares.
 */
#include "Veltor.Game/Session/MatchOptionValues.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Session/LobbyOptionState.h"

namespace Veltor {

std::span<const std::pair<std::string_view, std::string_view>> ToggleOptionValues() {
    // The returned span only points at this array, so the array needs static storage. The first
    // value shares its constant with LobbyOptionState::IsEnabled, which keeps the "on" choice and
    // that test in step.
    static constexpr std::pair<std::string_view, std::string_view> values[] = {
        {LobbyOptionState::TrueWord, "option-enabled"}, {"False", "option-disabled"}};
    return values;
}

std::string MatchOptionLabel(const Localization& localization, std::string_view label) {
    std::string text;
    return localization.TryLocalizeText(label, text) ? text : std::string(label);
}

MatchOptionValueTable MatchOptionValues(const Localization& localization,
                                        std::span<const std::pair<std::string_view, std::string_view>> table) {
    MatchOptionValueTable values;
    for (const auto& [value, label] : table) {
        values.Add(std::string(value), MatchOptionLabel(localization, label));
    }
    return values;
}

} // namespace Veltor
