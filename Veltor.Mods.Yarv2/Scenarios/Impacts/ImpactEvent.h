#pragma once

// One impact recorder entry read back from the trace: an explosion sprite
// recorded (primary), the effect attached to it (mirror), or an impact sound
// (marker), with its frame counted from the detonation.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ImpactEvent {
public:
    static constexpr int32_t PrimaryKind = 0;
    static constexpr int32_t MirrorKind = 1;
    static constexpr int32_t MarkerKind = 2;

    ImpactEvent(int32_t eventKind, int64_t effectId, std::string kindText, std::string valueText, int32_t frameOffset,
                bool firstFlag, bool secondFlag)
        : eventKind_(eventKind), effectId_(effectId), kindText_(std::move(kindText)), valueText_(std::move(valueText)),
          frameOffset_(frameOffset), firstFlag_(firstFlag), secondFlag_(secondFlag) {}

    int32_t EventKind() const noexcept { return eventKind_; }
    int64_t EffectId() const noexcept { return effectId_; }
    // The image of a sprite entry; empty for a sound.
    const std::string& KindText() const noexcept { return kindText_; }
    // The sequence of a sprite entry, the name of a sound.
    const std::string& ValueText() const noexcept { return valueText_; }
    int32_t FrameOffset() const noexcept { return frameOffset_; }
    // Sounds only: it was playing; it carried the recorder's flag.
    bool FirstFlag() const noexcept { return firstFlag_; }
    bool SecondFlag() const noexcept { return secondFlag_; }

    // Whether the events hold exactly `expected` primaries with distinct ids
    // of at least 1, as many mirrors with distinct ids, and for each primary
    // a mirror of the same id, kind, value and frame. The message says what
    // failed; empty when they pass.
    static bool CheckMirrored(const std::vector<ImpactEvent>& events, int32_t expected, std::string& message);

private:
    int32_t eventKind_;
    int64_t effectId_;
    std::string kindText_;
    std::string valueText_;
    int32_t frameOffset_;
    bool firstFlag_;
    bool secondFlag_;
};

} // namespace Veltor::Yarv2
