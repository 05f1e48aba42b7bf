#include "Veltor.Game/Settings/SoundSettings.h"

namespace Veltor {

const TypeInfo& SoundSettings::StaticType() {
    using S = SoundSettings;
    static const TypeInfo& info = TypeInfo::Describe<S>("SoundSettings")
                                      .Field("Device", &S::Device)
                                      .Field("SoundVolume", &S::SoundVolume)
                                      .Field("MusicVolume", &S::MusicVolume)
                                      .Field("VideoVolume", &S::VideoVolume)
                                      .Field("ShuffleMusic", &S::ShuffleMusic)
                                      .Field("Repeat", &S::Repeat)
                                      .Field("Mute", &S::Mute)
                                      .Field("MenuMusic", &S::MenuMusic)
                                      .Field("SilenceFallbackMusic", &S::SilenceFallbackMusic);
    return info;
}

} // namespace Veltor
