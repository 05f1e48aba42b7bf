#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Stream.h"
#include "Veltor.Game/Support/StreamHelpers.h"
#include "Veltor.Mods.Common/Loaders/TgaFrame.h"

namespace Veltor::Common {

bool TgaSpriteLoader::IsTga(Stream& stream) {
    const int64_t start = stream.Position();
    bool tga = false;
    try {
        ReadUInt8(stream); // the identifier's length
        const bool noColourMap = ReadUInt8(stream) == 0;
        const bool trueColour = ReadUInt8(stream) == 2;
        const bool noMapRange = ReadUInt32(stream) == 0;
        const bool noMapEntries = ReadUInt8(stream) == 0;
        tga = noColourMap && trueColour && noMapRange && noMapEntries;
    } catch (const EndOfStreamError&) {
        // Shorter than the header: not ours.
    }
    stream.SetPosition(start);
    return tga;
}

bool TgaSpriteLoader::TryParseSprite(Stream& stream, std::string_view, Frames& frames,
                                     std::unique_ptr<TypeIndexedSet>& metadata) {
    frames.clear();
    metadata.reset();
    if (!IsTga(stream)) return false;
    frames.push_back(std::make_shared<TgaFrame>(stream));
    return true;
}

bool TgaSpriteLoader::TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) {
    std::unique_ptr<TypeIndexedSet> metadata;
    return TryParseSprite(stream, fileName, frames, metadata);
}

const TypeInfo& TgaSpriteLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TgaSpriteLoader>("TgaSpriteLoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Common
