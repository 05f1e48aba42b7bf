/*
 * Recognises a DDS stream by its first four bytes and makes one DdsFrame from it. The base class
 * calls the probe first and decodes only if it succeeds, so the probe must not consume anything.
 */
#include "Veltor.Mods.Common/Loaders/DdsSpriteLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Loaders/DdsFrame.h"
#include "Veltor.Mods.Common/Loaders/DdsImage.h"

namespace Veltor::Common {

bool DdsSpriteLoader::IsDds(Stream& stream) {
    const int64_t start = stream.Position();
    bool dds = false;
    try {
        dds = ReadUInt32(stream) == DdsImage::Magic;
    } catch (const EndOfStreamError&) {
        // Shorter than the magic number: not ours.
    }
    // Runs after a short read too, because the handler above swallows the exception.
    stream.SetPosition(start);
    return dds;
}

std::shared_ptr<const ImageFrame> DdsSpriteLoader::DecodeFrame(Stream& stream) const {
    return std::make_shared<DdsFrame>(stream);
}

const TypeInfo& DdsSpriteLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DdsSpriteLoader>("DdsSpriteLoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Common
