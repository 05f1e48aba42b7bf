#pragma once

// One named sound of a sound set: its clips, a volume factor and what a new
// sound does to a still playing earlier one of the same speaker. The clips
// come out of a shuffle bag: each plays once per cycle, in random order,
// before any repeats.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class MtRandom;

class SoundDefinition {
public:
    // The earlier sound of the same key blocks the new one.
    static constexpr int32_t InterruptBlocks = 0;
    // The earlier sound is stopped.
    static constexpr int32_t InterruptStops = 1;
    // The sounds overlap and the new one is not remembered.
    static constexpr int32_t InterruptOverlaps = 2;

    explicit SoundDefinition(std::vector<std::string> clips) : SoundDefinition(0, std::move(clips), 1.0f) {}
    SoundDefinition(int32_t interruptKind, std::vector<std::string> clips, float volume)
        : InterruptKind(interruptKind), Volume(volume), clips_(std::move(clips)) {}

    int32_t InterruptKind = 0;
    float Volume = 1.0f;

    const std::vector<std::string>& Clips() const noexcept { return clips_; }

    // The next clip of the bag, drawn from the engine's clip random; none
    // without clips.
    std::optional<std::string> NextClip();
    std::optional<std::string> NextClip(MtRandom& random);

    // The generator the clips are drawn with; not part of the simulation.
    static MtRandom& ClipRandom();

private:
    std::vector<std::string> clips_;
    std::vector<std::string> remaining_;
};

} // namespace Veltor
