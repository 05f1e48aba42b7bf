/*
 * Finds the sound loader that recognises a stream; since each loader must see the data from its
 * start, a stream that cannot seek is first read whole into memory.
 */
#include "Veltor.Game/Graphics/SoundFormatSearch.h"

#include "Veltor.Game/Graphics/SoundFormat.h"
#include "Veltor.Game/Graphics/SoundLoader.h"
#include "Veltor.Game/Support/MemoryStream.h"
#include "Veltor.Game/Support/Stream.h"
#include "Veltor.Game/Support/StreamHelpers.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

std::unique_ptr<Stream> MakeSoundStreamSeekable(std::unique_ptr<Stream> stream) {
    if (stream == nullptr || stream->CanSeek()) return stream;
    return std::make_unique<MemoryStream>(ReadAllBytes(std::move(stream)), false);
}

std::unique_ptr<SoundFormat> FindSoundFormat(std::span<const std::unique_ptr<Object>> loaders, Stream& stream) {
    for (const std::unique_ptr<Object>& object : loaders) {
        auto* loader = TypeCast<SoundLoader>(object.get());
        if (loader == nullptr) continue;
        // A loader that declined may have left the stream part-way through, so it is rewound
        // before each attempt.
        stream.SetPosition(0);
        if (std::unique_ptr<SoundFormat> format = loader->TryParseSound(stream)) return format;
    }
    return nullptr;
}

} // namespace Veltor
