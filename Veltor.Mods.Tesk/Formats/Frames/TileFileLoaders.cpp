/*
 * Both loaders run one template, ReadTileFrames, and differ in the tag they expect and the frame
 * type they build. The template peeks at the tag, reads the header and the slot bytes, checks the
 * sizes against the sheet image limits, then seeks to the image each slot names. The caller's
 * frame list is replaced only after the last tile is read, so an exception leaves it as it was.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/TileFileLoaders.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Tesk/Formats/Frames/OptionalSourceViewA.h"
#include "Veltor.Mods.Tesk/Formats/Frames/OptionalSourceViewB.h"

#include <fmt/format.h>

#include <array>
#include <optional>

namespace Veltor::Tesk {

namespace {

constexpr uint8_t EmptyTile = 0xFF;

// Peeks at the tag: the position goes back to the start on a match and on a mismatch alike. Read
// may deliver fewer bytes than asked, so it loops until it has 4 or the stream ends.
bool StartsWithTileTag(Stream& stream, std::string_view tag) {
    const int64_t start = stream.Position();
    std::array<uint8_t, 4> bytes{};
    int32_t got = 0;
    while (got < 4) {
        const int32_t read = stream.Read(std::span<uint8_t>(bytes).subspan(static_cast<std::size_t>(got)));
        if (read == 0) break;
        got += read;
    }
    stream.SetPosition(start);
    return got == 4 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == tag;
}

template <typename View>
bool ReadTileFrames(Stream& stream, std::string_view tag, FrameLoader::Frames& frames) {
    if (!StartsWithTileTag(stream, tag)) return false;
    const int64_t start = stream.Position();
    stream.Seek(4, SeekOrigin::Current);
    // Read in a statement of its own: C++ leaves the evaluation order of constructor arguments
    // open, so two reads in one call could swap width and height.
    const int32_t width = ReadUInt16(stream);
    const Int2Pair size(width, ReadUInt16(stream));
    const int32_t count = ReadUInt16(stream);
    const std::vector<uint8_t> slots = ReadExactBytes(stream, count);
    const ImageDecodeLimits& limits = *ImageDecodeLimits::SheetImages();
    // Widened first, as 65535 x 65535 does not fit 32 bits.
    const int64_t pixels = static_cast<int64_t>(size.X) * size.Y;
    // Counts every slot, empty or repeated, before any image is read.
    if (size.X > limits.MaxDimension() || size.Y > limits.MaxDimension() || pixels * count > limits.MaxDecodedBytes())
        throw InvalidDataError(
            fmt::format("The tile file's {} tiles of {}x{} lie beyond the image limits.", count, size.X, size.Y));
    const int64_t imagesStart = stream.Position();
    FrameLoader::Frames read;
    read.reserve(slots.size());
    for (int32_t i = 0; i < count; ++i) {
        std::optional<std::vector<uint8_t>> tile;
        if (slots[i] != EmptyTile) {
            // Slots may share an image: with 8x8 tiles, slot 3 lies 3 * 64 = 192 bytes after the
            // first image.
            const int64_t at = imagesStart + pixels * slots[i];
            if (at + pixels > stream.Length())
                throw InvalidDataError(
                    fmt::format("Tile {} of the tile file shows image {}, which the file lacks.", i, slots[i]));
            stream.SetPosition(at);
            tile = ReadExactBytes(stream, static_cast<int32_t>(pixels));
        }
        read.push_back(std::make_shared<View>(std::move(tile), size));
    }
    stream.SetPosition(start);
    frames = std::move(read);
    return true;
}

} // namespace

bool TileTemplateFileLoader::TryParseFrames(Stream& stream, std::string_view, Frames& frames) {
    return ReadTileFrames<OptionalSourceViewA>(stream, Tag, frames);
}

const TypeInfo& TileTemplateFileLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TileTemplateFileLoader>("TileTemplateFileLoader").Interface<FrameLoader>().Creatable();
    return info;
}

bool TileFileLoader::TryParseFrames(Stream& stream, std::string_view, Frames& frames) {
    return ReadTileFrames<OptionalSourceViewB>(stream, Tag, frames);
}

const TypeInfo& TileFileLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TileFileLoader>("TileFileLoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Tesk
