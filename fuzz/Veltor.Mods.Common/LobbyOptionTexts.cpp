// Arbitrary bytes as the lobby's texts for the match options: the time
// limit's minutes and the set-up's switch and rules choice, read back as
// the match reads them. Every value read is the text's own value or the
// configured default, the time limit's minutes are always offered ones,
// and its limit in ticks is the 64-bit product.

#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/Match/MatchDeadline.h"
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOptionConfig.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    Fuzzing::SilenceLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);

    MatchDeadlineConfig deadline;
    deadline.AllowedMinutes = {0, 10, 20, 2000000};
    deadline.DefaultMinutes = 20;
    const int32_t minutes = MatchDeadline::MinutesOf(deadline, text);
    Fuzzing::Check(std::find(deadline.AllowedMinutes.begin(), deadline.AllowedMinutes.end(), minutes) !=
                   deadline.AllowedMinutes.end());
    int32_t parsed = 0;
    const bool parses = InvariantText::TryParseInt32(text, parsed);
    Fuzzing::Check(minutes == deadline.DefaultMinutes || (parses && parsed == minutes));
    const int64_t limit = int64_t{minutes} * 1000 * 60; // ticks of a 1 ms step
    Fuzzing::Check(limit >= 0);

    SessionGlobalSettings settings;
    LobbyOptionState state;
    state.Value = text;
    settings.Options.Set(std::string(SwitchAndChoiceOptionConfig::SwitchId), state);
    settings.Options.Set(std::string(SwitchAndChoiceOptionConfig::ChoiceId), state);
    const bool on = settings.OptionEnabledOrDefault(SwitchAndChoiceOptionConfig::SwitchId, true);
    const bool off = settings.OptionEnabledOrDefault(SwitchAndChoiceOptionConfig::SwitchId, false);
    Fuzzing::Check(on == off || (on && !off)); // the text's value, or each default
    const std::optional<std::string> choice =
        settings.OptionValue(SwitchAndChoiceOptionConfig::ChoiceId, std::string("default"));
    Fuzzing::Check(choice.has_value() && (*choice == text || *choice == "default"));
    return 0;
}
