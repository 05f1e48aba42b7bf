/*
 * Recognises MP3 data by its opening bytes and reads a matching stream into an Mp3Format; for
 * other data it returns null with the stream back where it started.
 */
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"

#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Audio/Mp3Format.h"
#include "Veltor.Mods.Common/Audio/SoundBytes.h"

#include <array>

namespace Veltor::Common {

const TypeInfo& Mp3SoundLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<Mp3SoundLoader>("Mp3SoundLoader").Interface<SoundLoader>().Creatable();
    return info;
}

bool Mp3SoundLoader::IsMp3(Stream& stream) {
    const int64_t start = stream.Position();
    std::array<uint8_t, 3> head{};
    int32_t got = 0;
    // A read may return fewer bytes than asked for, so it is repeated until three are there or the
    // stream ends.
    while (got < 3) {
        const int32_t n = stream.Read(std::span<uint8_t>(head).subspan(static_cast<std::size_t>(got)));
        if (n <= 0) break;
        got += n;
    }
    // Restored before the verdict, because ReadSoundBytes needs the opening bytes too.
    stream.SetPosition(start);
    if (got == 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
    return got >= 2 && head[0] == 0xFF && head[1] == 0xFB;
}

std::unique_ptr<SoundFormat> Mp3SoundLoader::TryParseSound(Stream& stream) {
    if (!IsMp3(stream)) return nullptr;
    return std::make_unique<Mp3Format>(ReadSoundBytes(stream));
}

} // namespace Veltor::Common
