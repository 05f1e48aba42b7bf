/*
 * Recognises a TGA file by the first eight bytes of its header and hands the stream to a TgaFrame
 * for the decoding. The probe puts the position back, so the frame can be read from the same place
 * afterwards.
 */
#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Loaders/TgaFrame.h"

namespace Veltor::Common {

bool TgaSpriteLoader::IsTga(Stream& stream) {
    const int64_t start = stream.Position();
    bool tga = false;
    try {
        ReadUInt8(stream); // the identifier's length
        // Each field is read in a statement of its own, so no failed test skips a later read. A
        // stream that ends after five bytes throws in ReadUInt32 and tga stays false.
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

std::shared_ptr<const ImageFrame> TgaSpriteLoader::DecodeFrame(Stream& stream) const {
    return std::make_shared<TgaFrame>(stream);
}

const TypeInfo& TgaSpriteLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TgaSpriteLoader>("TgaSpriteLoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Common
