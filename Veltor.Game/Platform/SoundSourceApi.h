#pragma once

namespace Veltor {

// Decoded sound data that a SoundOutputApi can play any number of times,
// also at once. Disposed by its owner.
class SoundSourceApi {
public:
    virtual ~SoundSourceApi() = default;
    virtual void Dispose() = 0;
};

} // namespace Veltor
