/*
 * Tries the loaders in the order given and returns the first decoder made; an exception from a
 * loader ends the search at once, so later ones are not asked.
 */
#include "Veltor.Game/Graphics/VideoLoader.h"

#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor {

std::unique_ptr<VideoDecoder> LoadVideo(Stream& stream, bool withAudio,
                                        std::span<const std::unique_ptr<Object>> loaders) {
    // Need not be 0: a video that begins inside a larger stream is reread from its own beginning.
    const int64_t start = stream.CanSeek() ? stream.Position() : 0;
    bool first = true;
    for (const std::unique_ptr<Object>& object : loaders) {
        auto* loader = TypeCast<VideoLoader>(object.get());
        if (loader == nullptr) continue;
        // Each loader starts where the first one did.
        if (!first && stream.CanSeek()) stream.SetPosition(start);
        first = false;
        if (std::unique_ptr<VideoDecoder> decoder = loader->TryLoadVideo(stream, withAudio)) return decoder;
    }
    throw ContentError("No video loader of the content reads this video.");
}

} // namespace Veltor
