#pragma once

namespace Veltor {

// Whom a sound is addressed to: the sound player plays a sound addressed to
// a participant only on the machine where that participant is the local one.
// The world's participants implement it.
class SoundAudience {
public:
    virtual ~SoundAudience() = default;
    virtual bool IsLocalAudience() const = 0;
};

} // namespace Veltor
