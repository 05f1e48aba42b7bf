#include "Veltor.Mods.Common/Abilities/AbilityMarker.h"

#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

std::unique_ptr<SpriteEffect> MakeAbilityMarker(const ChargedAbilityConfig& config, ParticipantObject& owner,
                                                const SequenceCache& sequences, Int3Position at,
                                                SpriteEffect::Progress progress, int32_t countdown) {
    // An empty name would be looked up as a sequence of its own: the
    // symbol and the clock are only built when named.
    std::optional<std::string> symbol;
    if (!config.MarkerSymbolSequence.empty()) symbol = config.MarkerSymbolSequence;
    if (config.MarkerClockSequence.empty()) progress = nullptr;
    return std::make_unique<SpriteEffect>(
        owner, sequences, at, config.MarkerOption, config.MarkerPalette, config.MarkerImage, symbol,
        config.MarkerSymbolPalette, config.MarkerRingSequence, config.MarkerSequence, std::string(),
        config.MarkerClockSequence, std::move(progress), config.MarkerValue, countdown);
}

} // namespace Veltor::Common
