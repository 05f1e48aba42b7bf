/*
 * Runs probe, then decode, for loaders of single-image files.
 */
#include "Veltor.Mods.Common/Loaders/OneFrameSpriteLoader.h"

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"

namespace Veltor::Common {

bool OneFrameSpriteLoader::TryParseSprite(Stream& stream, std::string_view, Frames& frames,
                                          std::unique_ptr<TypeIndexedSet>& metadata) {
    // Cleared before the probe, so that neither a refusal nor a throwing decoder leaves an earlier
    // call's results behind.
    frames.clear();
    metadata.reset();
    if (!Accepts(stream)) return false;
    frames.push_back(DecodeFrame(stream));
    return true;
}

bool OneFrameSpriteLoader::TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) {
    // Needed only for the call; dropped on return.
    std::unique_ptr<TypeIndexedSet> metadata;
    return TryParseSprite(stream, fileName, frames, metadata);
}

} // namespace Veltor::Common
