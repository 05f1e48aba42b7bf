/*
 * Recognises shape sheets by their structure and turns them into frames. TryParseSprite first runs
 * the probe, which puts the stream back where it was, and then ReadFrames reads the same header
 * again from its start. Each ShapeSheetFrame constructor leaves the stream after its own header,
 * so building the frames in order walks the frame table.
 */
#include "Veltor.Mods.Common/Loaders/ShapeSheetLoader.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Loaders/ShapeSheetFrame.h"

namespace Veltor::Common {

namespace {

// The probe proper; EndOfStreamError when the stream ends inside a header.
bool HasSheetStructure(Stream& stream) {
    if (ReadUInt16(stream) != 0) return false;
    stream.Seek(4, SeekOrigin::Current); // canvas width and height
    const uint16_t count = ReadUInt16(stream);
    // The product is 64-bit; ten frames need 240 bytes after the eight-byte sheet header.
    if (stream.Position() + static_cast<int64_t>(ShapeSheetLoader::FrameHeaderBytes) * count > stream.Length())
        return false;
    uint16_t empty = 0;
    uint8_t encoding = 0;
    // The first header is looked at even when the sheet lists no frames.
    do {
        stream.Seek(4, SeekOrigin::Current); // x and y
        const uint16_t width = ReadUInt16(stream), height = ReadUInt16(stream);
        encoding = ReadUInt8(stream);
        if ((width == 0 || height == 0) && encoding == 0) return false;
        // Fifteen bytes finish the 24-byte header after the nine read so far, so the next turn
        // starts at the next header.
        stream.Seek(15, SeekOrigin::Current);
        if (width != 0 || height != 0) break;
        ++empty;
    } while (empty < count);
    // When the listed frames are all empty there are no pixels to decode, so the encoding is not
    // tested against 4.
    return empty == count || encoding < 4;
}

} // namespace

bool ShapeSheetLoader::IsShapeSheet(Stream& stream) {
    const int64_t start = stream.Position();
    bool sheet = false;
    try {
        sheet = HasSheetStructure(stream);
    } catch (const EndOfStreamError&) {
        // Shorter than its own header: not a sheet.
    }
    // Put back on both the normal and the too-short path, since ReadFrames starts at the sheet's
    // first byte.
    stream.SetPosition(start);
    return sheet;
}

FrameLoader::Frames ShapeSheetLoader::ReadFrames(Stream& stream) {
    const int64_t start = stream.Position();
    ReadUInt16(stream);
    const int32_t canvasWidth = ReadUInt16(stream), canvasHeight = ReadUInt16(stream);
    const int32_t count = ReadUInt16(stream);
    const ImageDecodeLimits& limits = *ImageDecodeLimits::SheetImages();
    Frames frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        frames.push_back(std::make_shared<ShapeSheetFrame>(stream, Int2Pair(canvasWidth, canvasHeight), i, limits));
    stream.SetPosition(start);
    return frames;
}

bool ShapeSheetLoader::TryParseSprite(Stream& stream, std::string_view, Frames& frames,
                                      std::unique_ptr<TypeIndexedSet>& metadata) {
    // Both outputs are emptied first, so a false result leaves no frames or metadata of an earlier
    // call behind.
    frames.clear();
    metadata.reset();
    if (!IsShapeSheet(stream)) return false;
    frames = ReadFrames(stream);
    return true;
}

bool ShapeSheetLoader::TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) {
    std::unique_ptr<TypeIndexedSet> metadata;
    return TryParseSprite(stream, fileName, frames, metadata);
}

const TypeInfo& ShapeSheetLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ShapeSheetLoader>("ShapeSheetLoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Common
