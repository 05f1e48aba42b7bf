/*
 * Turns the configured starting amounts into a match setup option, and the text chosen there back
 * into an amount. The option's keys are written by std::to_string, a form the parser reads back to
 * the same number, so the two functions must change together.
 */
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"

#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"

#include <charconv>
#include <string>

namespace Veltor::Common {

MatchOptionSequence ResourceAccountConfig::StartingCashOptions(const MapEntry&) const {
    // The lambda captures only this, so the configuration must outlive the sequence.
    return MatchOptionSequence([this] {
        MatchOptionSequence::Records records;
        ChoiceOptionDescriptor::ValueTable choices;
        for (int32_t amount : StartingCashValues) {
            std::string key = std::to_string(amount);
            // A repeated amount keeps its first place.
            if (!choices.Contains(key)) choices.Add(key, std::string(StartingCashPrefix) + key);
        }
        if (choices.Empty()) return records;
        records.push_back(std::make_unique<ChoiceOptionDescriptor>(
            std::string(StartingCashOptionId), StartingCashLabel, StartingCashDescription, StartingCashVisible,
            StartingCashDisplayOrder, std::move(choices), std::to_string(DefaultCash), StartingCashLocked));
        return records;
    });
}

int32_t ResourceAccountConfig::StartingCashFrom(std::string_view lobbyText) const noexcept {
    int32_t value = 0;
    const char* end = lobbyText.data() + lobbyText.size();
    const auto [stop, error] = std::from_chars(lobbyText.data(), end, value);
    // from_chars stops at the first character it cannot use: "5000x" gives 5000 but leaves stop
    // before end, while empty text and "3000000000" set the error.
    if (error != std::errc() || stop != end) return DefaultCash;
    return value;
}

} // namespace Veltor::Common
