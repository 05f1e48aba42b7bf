/*
 * Reads a tile file's header and offset table and decodes every tile into two frames, one for
 * colour and one for depth. TryParseFrames declines a stream that lacks the tag, but throws once
 * the tag matched and the contents are bad. It places the stream at each record's offset before
 * calling IsoTileFile::DecodeTile, which relies on that position.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFileLoader.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileDepthView.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFile.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

bool IsoTileFileLoader::TryParseFrames(Stream& stream, std::string_view, Frames& frames) {
    const int64_t start = stream.Position();
    // The length is tested before the tag is read, so a stream too short for it is declined
    // instead of raising an error.
    if (start != 0 || stream.Length() < static_cast<int64_t>(Tag.size()) ||
        ReadFixedText(stream, static_cast<int32_t>(Tag.size())) != Tag) {
        stream.SetPosition(start);
        return false;
    }
    const int32_t columns = ReadInt32(stream);
    const int32_t rows = ReadInt32(stream);
    const int32_t width = ReadInt32(stream);
    const int32_t height = ReadInt32(stream);
    const ImageDecodeLimits& limits = *ImageDecodeLimits::SheetImages();
    if (columns < 0 || rows < 0)
        throw InvalidDataError(fmt::format("The tile file lists {} columns and {} rows.", columns, rows));
    // DecodeTile has the same limits but reports a wrong argument; checked here, a bad size counts
    // as bad file data, even when there are no tiles.
    if (width < 0 || height < 0 || width > limits.MaxDimension() || height > limits.MaxDimension())
        throw InvalidDataError(
            fmt::format("The tile file's tile size {}x{} lies beyond the image limits.", width, height));
    const int64_t count = static_cast<int64_t>(columns) * rows;
    // Each offset takes 4 bytes, so the table must fit in the rest of the stream before room is
    // made for it.
    if (count > (stream.Length() - stream.Position()) / 4) throw EndOfStreamError();
    std::vector<uint32_t> offsets(static_cast<std::size_t>(count));
    for (uint32_t& offset : offsets) offset = ReadUInt32(stream);

    // Colour frames fill the first half and depth frames the second. With 2 columns and 3 rows,
    // the tile at row 1, column 1 is frame 3 and its depth is frame 3 + 6 = 9.
    Frames read(static_cast<std::size_t>(count * 2));
    int64_t planeBytes = 0;
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            const std::size_t index = static_cast<std::size_t>(static_cast<int64_t>(i) * columns + j);
            stream.SetPosition(offsets[index]);
            auto tile = std::make_shared<const IsoTileFrame>(IsoTileFile::DecodeTile(stream, {width, height}, j, i));
            // Both planes count. The total matters because many offsets may point to one record,
            // so a small file can decode to far more than its size.
            planeBytes += 2 * static_cast<int64_t>(tile->Data().size());
            if (planeBytes > limits.MaxDecodedBytes())
                throw InvalidDataError(
                    fmt::format("The tile file's tiles up to row {}, column {} exceed {} decoded bytes.", i, j,
                                limits.MaxDecodedBytes()));
            // The depth view shares ownership of the tile and must be made first, as the next line
            // moves the pointer away.
            read[index + static_cast<std::size_t>(count)] = std::make_shared<IsoTileDepthView>(tile);
            read[index] = std::move(tile);
        }
    }
    stream.SetPosition(start);
    // Assigned only after every tile has decoded, so an error leaves the caller's frames
    // unchanged.
    frames = std::move(read);
    return true;
}

const TypeInfo& IsoTileFileLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<IsoTileFileLoader>("IsoTileFileLoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Tesk
