/*
 * Describes the audio section's fields to the typed loader and saver, which reach it through
 * Type(); the defaults stay in the header's member initializers.
 */
#include "Veltor.Game/Settings/SoundSettings.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"

namespace Veltor {

const TypeInfo& SoundSettings::StaticType() {
    using S = SoundSettings;
    // Built once, on the first call, and shared afterwards. A new member needs a Field row here to
    // be loaded or saved; a Marker alone only adds help text.
    static const TypeInfo& info =
        TypeInfo::Describe<S>("SoundSettings")
            .Marker(FieldDocumentationText{"SoundVolume", "The volume of sound effects, from 0 to 1."})
            .Marker(FieldDocumentationText{"MusicVolume", "The volume of the music, from 0 to 1."})
            .Marker(FieldDocumentationText{"ShuffleMusic", "Whether the music plays in random order."})
            .Marker(FieldDocumentationText{"Mute", "Silences every sound."})
            .Field("Device", &S::Device)
            .Field("SoundVolume", &S::SoundVolume)
            .Field("MusicVolume", &S::MusicVolume)
            .Field("VideoVolume", &S::VideoVolume)
            .Field("ShuffleMusic", &S::ShuffleMusic)
            .Field("Repeat", &S::Repeat)
            .Field("Mute", &S::Mute)
            .Field("MenuMusic", &S::MenuMusic)
            .Field("CashTicks", &S::CashTicks)
            .Field("SilenceFallbackMusic", &S::SilenceFallbackMusic);
    return info;
}

} // namespace Veltor
