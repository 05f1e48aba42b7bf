/*
 * Rates an observed sound by a chain of tests in which the first match wins, so their order is
 * part of the result.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/EffectKindClass.h"

#include "Veltor.Game/Platform/PlayingSoundApi.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltor::Yarv2 {

EffectKindClass EffectKindClass::Classify(const PlayingSoundApi* detail, uint8_t flag, bool alreadyHeld) {
    // Returns before detail is touched, so a null sound is accepted here.
    if (alreadyHeld) return {flag != 0 ? 1 : 2, "already observed"};
    return ClassifyDetail(detail, flag);
}

EffectKindClass EffectKindClass::ClassifyDetail(const PlayingSoundApi* detail, uint8_t flag) {
    if (detail == nullptr) return {3, "no sound was started"};
    if (flag != 0) return {1, "flagged by the recorder"};
    const float position = detail->PositionSeconds();
    // NaN fails every comparison and would otherwise fall through to the tests for a sound at 0.
    if (!std::isfinite(position) || position < 0.0f)
        return {3, fmt::format("the sound reports the bad position {}", position)};
    if (position > 0.0f) return {2, fmt::format("the sound has played {} s", position)};
    if (detail->Finished()) return {3, "the sound finished without playing"};
    return {0, std::string()};
}

} // namespace Veltor::Yarv2
