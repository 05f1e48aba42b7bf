/*
 * Recognises an Ogg file by its first four bytes, reads the rest into shared memory and has
 * VorbisReader open it. The reader made here only supplies the header values for the
 * OggVorbisFormat.
 */
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"

#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Audio/OggVorbisFormat.h"
#include "Veltor.Mods.Common/Audio/SoundBytes.h"
#include "Veltor.Mods.Common/Audio/VorbisReader.h"

#include <array>

namespace Veltor::Common {

const TypeInfo& OggVorbisSoundLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OggVorbisSoundLoader>("OggVorbisSoundLoader").Interface<SoundLoader>().Creatable();
    return info;
}

std::unique_ptr<SoundFormat> OggVorbisSoundLoader::TryParseSound(Stream& stream) {
    const int64_t start = stream.Position();
    std::array<uint8_t, 4> capture{};
    const int32_t n = stream.Read(capture);
    // Put back before the check, so that a refusal leaves the stream untouched and ReadSoundBytes
    // starts at the signature again.
    stream.SetPosition(start);
    if (n != 4 || capture != std::array<uint8_t, 4>{'O', 'g', 'g', 'S'}) return nullptr;
    SoundBytes bytes = ReadSoundBytes(stream);
    // Passes a copy of the shared pointer, as the format below still needs the bytes.
    std::unique_ptr<VorbisReader> reader = VorbisReader::TryOpen(bytes);
    if (reader == nullptr) {
        stream.SetPosition(start);
        return nullptr;
    }
    return std::make_unique<OggVorbisFormat>(std::move(bytes), *reader);
}

} // namespace Veltor::Common
