#pragma once

// The beacon-style marker a charged ability places at its target, built
// from the marker names of its configuration: MarkerImage drawn with
// MarkerPalette (the owner's palette key appended when MarkerOption is
// set), MarkerRingSequence looping, MarkerSequence bobbing above it, and,
// with the second palette MarkerSymbolPalette, MarkerSymbolSequence as a
// still symbol and over it MarkerClockSequence showing the progress the
// ability supplies. MarkerValue delays the marker by as many ticks. Every
// part is drawn from the one image, so MarkerSymbolImage is not read.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class ParticipantObject;
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

class ChargedAbilityConfig;

// The clock needs the symbol and a progress; without either it is left
// out. A countdown of 0 or less keeps the marker until it is removed.
std::unique_ptr<SpriteEffect> MakeAbilityMarker(const ChargedAbilityConfig& config, ParticipantObject& owner,
                                                const SequenceCache& sequences, Int3Position at,
                                                SpriteEffect::Progress progress, int32_t countdown);

} // namespace Veltor::Common
