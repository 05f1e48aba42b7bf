/*
 * Checks the RIFF and WAVE identifiers without moving the stream, then lets WavFormat parse from
 * the same position. Once the identifiers match, a failure is reported as a ContentError rather
 * than as a refusal.
 */
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Audio/WavFormat.h"

#include <array>
#include <cstring>

namespace Veltor::Common {

const TypeInfo& WavSoundLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WavSoundLoader>("WavSoundLoader").Interface<SoundLoader>().Creatable();
    return info;
}

namespace {

// One Read may return fewer bytes than asked, so this repeats until the buffer is full; false
// means the stream ended first.
bool ReadFully(Stream& stream, std::span<uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const int32_t n = stream.Read(buffer.subspan(done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool WavSoundLoader::IsWav(Stream& stream) {
    const int64_t start = stream.Position();
    std::array<uint8_t, 12> header{};
    const bool read = ReadFully(stream, header);
    stream.SetPosition(start);
    // Bytes 4 to 7 hold the RIFF size, which plays no part in the recognition.
    return read && std::memcmp(header.data(), "RIFF", 4) == 0 && std::memcmp(header.data() + 8, "WAVE", 4) == 0;
}

std::unique_ptr<SoundFormat> WavSoundLoader::TryParseSound(Stream& stream) {
    if (!IsWav(stream)) return nullptr;
    try {
        return std::make_unique<WavFormat>(stream);
    } catch (const ContentError&) {
        // Rethrown as it is, so that the reader's own message is not wrapped a second time by the
        // handler below.
        throw;
    } catch (const Error& error) {
        // A header cut short, say: the data is broken all the same.
        throw ContentError(std::string("The wave file cannot be read: ") + error.what());
    }
}

} // namespace Veltor::Common
