#pragma once

// The shared audio session. It keeps what it was asked, in order, as
// texts ("category 2", "options 1", "active true"); SDL's own device is
// what plays.

#include <mutex>
#include <string>
#include <vector>

namespace Veltor::iOS {

class AudioSession {
public:
    // Playback that mixes with other audio.
    static constexpr int PlaybackCategory = 2;
    static constexpr int MixWithOthers = 1;

    static AudioSession& Shared();

    void SetCategory(int category, int options);
    void SetActive(bool active);
    std::vector<std::string> Calls() const;
    void ResetForTesting();

private:
    mutable std::mutex lock_;
    std::vector<std::string> calls_;
};

} // namespace Veltor::iOS
