#pragma once

// Sorts one effect kind that a case observed (an impact sound) into what it
// tells: 0 nothing to note, 1 and 2 the two accepted classes, 3 rejected,
// with a detail text.

#include <cstdint>
#include <string>

namespace Veltor {
class PlayingSoundApi;
}

namespace Veltor::Yarv2 {

struct EffectKindClass {
    int32_t Class = 0;
    std::string Detail;

    // A kind already held is accepted on its flag alone, the sound unread.
    static EffectKindClass Classify(const PlayingSoundApi* detail, uint8_t flag, bool alreadyHeld);
    // No sound is rejected; a flagged one is accepted; otherwise its play
    // position decides: one that has run is accepted, a broken one rejected,
    // and one at 0 rejected when it has already finished.
    static EffectKindClass ClassifyDetail(const PlayingSoundApi* detail, uint8_t flag);
};

} // namespace Veltor::Yarv2
