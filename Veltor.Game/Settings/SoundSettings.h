#pragma once

// Audio device and volumes. The sound player reads SoundVolume as the factor
// of every sound effect and writes MusicVolume, VideoVolume and Mute.

#include "Veltor.Game/Settings/SettingsSection.h"

#include <optional>
#include <string>

namespace Veltor {

class SoundSettings final : public SettingsSectionOf<SoundSettings> {
public:
    // Absent: the system's default device.
    std::optional<std::string> Device;
    float SoundVolume = 0.5f;
    float MusicVolume = 0.5f;
    float VideoVolume = 0.5f;
    // Which of its two track lists the music playlist steps through.
    bool ShuffleMusic = false;
    // The music starts over when it ends.
    bool Repeat = false;
    bool Mute = false;
    bool MenuMusic = true;
    // The cash display ticks audibly while it counts.
    bool CashTicks = true;
    // Keeps a background track that the rules mark as mutable from playing.
    bool SilenceFallbackMusic = false;

    static const TypeInfo& StaticType();
};

} // namespace Veltor
