/*
 * Probes a stream for the chunked sound header and wraps a match in a sound. An unrecognised
 * stream gives null; after a match, failures are thrown instead.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/LegacyAudioSoundLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AudioHeaderReader.h"
#include "Veltor.Mods.Tesk/Formats/Audio/LegacyAudioSound.h"

#include <string>

namespace Veltor::Tesk {

const Common::DeltaAudioDecoder& LegacyAudioSoundLoader::StandInDecoder() {
    static const Common::DeltaAudioDecoder decoder({-2, -1, 1, 2},
                                                   {-9, -8, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 8});
    return decoder;
}

// Copies the shared tables, so each loader has its own decoder.
LegacyAudioSoundLoader::LegacyAudioSoundLoader() : decoder_(StandInDecoder()) {}

std::unique_ptr<SoundFormat> LegacyAudioSoundLoader::TryParseSound(Stream& stream) {
    const std::optional<AudioHeader> header = AudioHeaderReader::TryRead(stream);
    if (!header.has_value()) return nullptr;
    try {
        // The sound refers to this loader's decoder_, so the loader must outlive it. No chunk is
        // decoded yet: a broken later chunk shows up when the PCM stream is read, not as a
        // ContentError from here.
        return std::make_unique<LegacyAudioSound>(stream, *header, decoder_);
    } catch (const Error& error) {
        throw ContentError(std::string("The chunked sound file cannot be read: ") + error.what());
    }
}

const TypeInfo& LegacyAudioSoundLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LegacyAudioSoundLoader>("LegacyAudioSoundLoader").Interface<SoundLoader>().Creatable();
    return info;
}

} // namespace Veltor::Tesk
