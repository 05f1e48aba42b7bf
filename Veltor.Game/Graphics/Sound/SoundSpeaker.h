#pragma once

#include <cstdint>

namespace Veltor {

// Who speaks a sound set's speech: the speaker's ID picks its affix
// variants and keys its last speech, and the speakers of the world's marked
// set share one key. The world's entities implement it.
class SoundSpeaker {
public:
    virtual ~SoundSpeaker() = default;
    virtual uint32_t SpeakerId() const = 0;
    virtual bool SharesMarkedSpeaker() const = 0;
};

} // namespace Veltor
