#pragma once

// The entries of the impact recorder: the explosion sprites and impact
// sounds that impacts produced, and the answer to a query over them.

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class WorldEffect;
}

namespace Veltor::Common {

class RecordedEffect {
public:
    RecordedEffect(int64_t id, std::string image, std::string sequence, Int3Position position, int32_t recordedTick)
        : id_(id), image_(std::move(image)), sequence_(std::move(sequence)), position_(position),
          recordedTick_(recordedTick) {}

    int64_t Id() const noexcept { return id_; }
    const std::string& Image() const noexcept { return image_; }
    const std::string& Sequence() const noexcept { return sequence_; }
    Int3Position Position() const noexcept { return position_; }
    int32_t RecordedTick() const noexcept { return recordedTick_; }
    // The effect made for the entry, null before it was attached. It names
    // the effect only: the world may have removed it since.
    const WorldEffect* Effect() const noexcept { return effect_; }
    // -1 before the effect was attached.
    int32_t AttachedTick() const noexcept { return attachedTick_; }

    void SetEffect(const WorldEffect* effect) noexcept { effect_ = effect; }
    void Attach(const WorldEffect* effect, int32_t tick) noexcept {
        effect_ = effect;
        attachedTick_ = tick;
    }

private:
    int64_t id_;
    std::string image_;
    std::string sequence_;
    Int3Position position_;
    int32_t recordedTick_;
    const WorldEffect* effect_ = nullptr;
    int32_t attachedTick_ = -1;
};

class RecordedSound {
public:
    RecordedSound(int64_t id, std::string sound, Int3Position position, int32_t tick, SoundPlayer::Instance played,
                  bool flag)
        : id_(id), sound_(std::move(sound)), position_(position), tick_(tick), played_(std::move(played)), flag_(flag) {
    }

    int64_t Id() const noexcept { return id_; }
    const std::string& Sound() const noexcept { return sound_; }
    Int3Position Position() const noexcept { return position_; }
    int32_t Tick() const noexcept { return tick_; }
    // What the sound player's play call gave; null when nothing played.
    const SoundPlayer::Instance& Played() const noexcept { return played_; }
    bool Flag() const noexcept { return flag_; }

private:
    int64_t id_;
    std::string sound_;
    Int3Position position_;
    int32_t tick_;
    SoundPlayer::Instance played_;
    bool flag_;
};

class RecordedImpacts {
public:
    RecordedImpacts() = default;
    RecordedImpacts(std::vector<RecordedEffect> effects, std::vector<RecordedSound> sounds)
        : effects_(std::move(effects)), sounds_(std::move(sounds)) {}

    const std::vector<RecordedEffect>& Effects() const noexcept { return effects_; }
    const std::vector<RecordedSound>& Sounds() const noexcept { return sounds_; }

private:
    std::vector<RecordedEffect> effects_;
    std::vector<RecordedSound> sounds_;
};

} // namespace Veltor::Common
