/*
 * Prepares a stream that can be rewound and offers it to the sound loaders in list order, so the
 * order decides when two loaders would accept the same data.
 */
#include "Veltor.Game/Graphics/Sound/SoundFormatSearch.h"

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

std::unique_ptr<Stream> MakeSoundStreamSeekable(std::unique_ptr<Stream> stream) {
    // A null stream is handed back as null, not reported.
    if (stream == nullptr || stream->CanSeek()) return stream;
    return std::make_unique<MemoryStream>(ReadAllBytes(std::move(stream)), false);
}

std::unique_ptr<SoundFormat> FindSoundFormat(std::span<const std::unique_ptr<Object>> loaders, Stream& stream) {
    for (const std::unique_ptr<Object>& object : loaders) {
        auto* loader = TypeCast<SoundLoader>(object.get());
        if (loader == nullptr) continue;
        // An earlier loader may have read part of the stream before declining, so it is rewound
        // for each one.
        stream.SetPosition(0);
        if (std::unique_ptr<SoundFormat> format = loader->TryParseSound(stream)) return format;
    }
    return nullptr;
}

} // namespace Veltor
