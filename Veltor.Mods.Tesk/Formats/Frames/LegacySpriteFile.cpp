/*
 * Probes, reads and writes a palette sprite file made of a 6-byte header, a table of offsets and
 * one record a frame. The probe looks at the frame count and the offset table; reading then
 * follows each offset and leaves the record itself to SpriteFileAFrame::Read. Writing checks the
 * frames, builds every record in memory, lays out the offsets from their sizes and hands the whole
 * file to the stream in one call. SpriteFileARecord and SpriteFileAFrame::Read must change
 * together, since one undoes the other's remap and coding.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"

#include <fmt/format.h>

#include <array>

namespace Veltor::Tesk {

namespace {

// Stores the low 16 bits, low byte first, so 0x1234 becomes 34 12. Higher bits are dropped
// silently, so the range has to be checked beforehand.
void PutSpriteFileUInt16(std::vector<uint8_t>& out, int32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutSpriteFileUInt32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Moves the stream, so the caller restores it. Width and height play no part in the answer. With a
// count of 2 the table ends at 6 + 8 = 14, so each offset must be at least 14 and leave room for a
// 10-byte frame header.
bool HasSpriteFileStructure(Stream& stream) {
    const int64_t length = stream.Length();
    const int32_t count = ReadUInt16(stream);
    stream.Seek(4, SeekOrigin::Current);
    const int64_t tableEnd = LegacySpriteFile::HeaderBytes + 4LL * count;
    if (count == 0 || tableEnd > length) return false;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t offset = ReadUInt32(stream);
        if (offset < tableEnd || offset + SpriteFileAFrame::HeaderBytes > length) return false;
    }
    return true;
}

// One frame record: the indices go through a remap table only when the
// default one would change them, and are coded when that is shorter.
std::vector<uint8_t> SpriteFileARecord(std::span<const uint8_t> pixels, Int2Pair size, std::size_t index) {
    std::array<int32_t, 256> slot;
    slot.fill(-1);
    std::vector<uint8_t> table;
    bool defaultChanges = false;
    // The reader's default table replaces only indices 1 to 4, so a frame without them needs no
    // table.
    for (uint8_t pixel : pixels) defaultChanges |= pixel >= 1 && pixel <= 4;
    std::vector<uint8_t> indices(pixels.begin(), pixels.end());
    if (defaultChanges) {
        for (uint8_t& pixel : indices) {
            // Gives each colour the next free slot on first sight: pixels 9, 2, 9 become indices
            // 0, 1, 0 with the table 9, 2, which the reader turns back into 9, 2, 9.
            if (slot[pixel] < 0) {
                // The table's length is stored in one byte, so the 256th distinct colour has no
                // room.
                if (table.size() == 255)
                    throw ArgumentError(
                        fmt::format("Frame {} uses all 256 colours; its remap table cannot hold them.", index),
                        "frames");
                slot[pixel] = static_cast<int32_t>(table.size());
                table.push_back(pixel);
            }
            pixel = static_cast<uint8_t>(slot[pixel]);
        }
    }
    std::vector<uint8_t> payload = Common::EncodeCommandLz(indices);
    uint16_t flags = 0;
    // The unpacked size is a 16-bit field, so a longer frame must be raw; its record then exceeds
    // 65535 bytes and the check below throws.
    if (payload.size() >= indices.size() || indices.size() > 0xFFFF) {
        payload = std::move(indices);
        flags |= SpriteFileAFrame::RawPayload;
    }
    if (defaultChanges) flags |= SpriteFileAFrame::HasRemapTable | SpriteFileAFrame::SizedRemapTable;
    // The table's count byte is left out because the reader subtracts only the header and table
    // lengths: 3 table entries and 6 payload bytes give 19, though the record takes 20.
    const std::size_t recordSize = SpriteFileAFrame::HeaderBytes + table.size() + payload.size();
    if (recordSize > 0xFFFF)
        throw ArgumentError(fmt::format("Frame {} needs a record of {} bytes, above 65535.", index, recordSize),
                            "frames");

    std::vector<uint8_t> out;
    PutSpriteFileUInt16(out, flags);
    out.push_back(0);
    PutSpriteFileUInt16(out, size.X);
    out.push_back(static_cast<uint8_t>(size.Y));
    PutSpriteFileUInt16(out, static_cast<int32_t>(recordSize));
    PutSpriteFileUInt16(out, (flags & SpriteFileAFrame::RawPayload) ? 0 : static_cast<int32_t>(pixels.size()));
    if (defaultChanges) {
        out.push_back(static_cast<uint8_t>(table.size()));
        out.insert(out.end(), table.begin(), table.end());
    }
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

} // namespace

bool LegacySpriteFile::IsSpriteFile(Stream& stream) {
    const int64_t start = stream.Position();
    bool file = false;
    try {
        file = HasSpriteFileStructure(stream);
    } catch (const EndOfStreamError&) {
        // Shorter than its own header: not a sprite file.
    }
    stream.SetPosition(start);
    return file;
}

LegacySpriteFile LegacySpriteFile::Read(Stream& stream) {
    const int64_t start = stream.Position();
    LegacySpriteFile file;
    const int32_t count = ReadUInt16(stream);
    const int32_t width = ReadUInt16(stream);
    const int32_t height = ReadUInt16(stream);
    file.FrameSize = {width, height};
    std::vector<uint32_t> offsets(static_cast<std::size_t>(count));
    for (uint32_t& offset : offsets) offset = ReadUInt32(stream);
    file.Frames.reserve(offsets.size());
    // Many offsets may name one large frame: the pixels of all frames
    // together stay within the image limits.
    const int64_t maxBytes = ImageDecodeLimits::SheetImages()->MaxDecodedBytes();
    int64_t bytes = 0;
    for (uint32_t offset : offsets) {
        // Offsets are taken from the header's first byte, wherever in the stream that lies.
        stream.SetPosition(start + offset);
        file.Frames.push_back(SpriteFileAFrame::Read(stream));
        bytes += static_cast<int64_t>(file.Frames.back().Data().size());
        // Checked after each frame, so the total passes the limit by at most one frame before
        // reading stops.
        if (bytes > maxBytes)
            throw InvalidDataError(fmt::format("The sprite file's frames hold more than {} pixels.", maxBytes));
    }
    stream.SetPosition(start);
    return file;
}

// Shared with SpriteFileCReader::Write, which allows heights up to 0xFFFF where Write below allows
// 0xFF. A zero width or height passes as long as every frame is empty.
std::vector<uint8_t> LegacySpriteFile::EqualFramesHeader(Int2Pair frameSize,
                                                         std::span<const std::vector<uint8_t>> frames,
                                                         int32_t maxHeight) {
    if (frames.empty() || frames.size() > 0xFFFF)
        throw ArgumentError(fmt::format("A sprite file holds 1 to 65535 frames, not {}.", frames.size()), "frames");
    if (frameSize.X < 0 || frameSize.X > 0xFFFF || frameSize.Y < 0 || frameSize.Y > maxHeight)
        throw ArgumentError(
            fmt::format("The frame size {}x{} is outside 65535x{}.", frameSize.X, frameSize.Y, maxHeight), "frameSize");
    const std::size_t pixels = static_cast<std::size_t>(frameSize.X) * static_cast<std::size_t>(frameSize.Y);
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].size() != pixels)
            throw ArgumentError(
                fmt::format("Frame {} has {} pixels, not {}x{}.", i, frames[i].size(), frameSize.X, frameSize.Y),
                "frames");
    std::vector<uint8_t> header;
    PutSpriteFileUInt16(header, static_cast<int32_t>(frames.size()));
    PutSpriteFileUInt16(header, frameSize.X);
    PutSpriteFileUInt16(header, frameSize.Y);
    return header;
}

void LegacySpriteFile::Write(Stream& stream, Int2Pair frameSize, std::span<const std::vector<uint8_t>> frames) {
    std::vector<uint8_t> out = EqualFramesHeader(frameSize, frames, 0xFF);
    std::vector<std::vector<uint8_t>> records;
    records.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) records.push_back(SpriteFileARecord(frames[i], frameSize, i));
    // The first record follows the table: two records of 20 and 30 bytes get the offsets 6 + 8 =
    // 14 and 34.
    uint32_t offset = static_cast<uint32_t>(HeaderBytes + 4 * frames.size());
    for (const auto& record : records) {
        PutSpriteFileUInt32(out, offset);
        offset += static_cast<uint32_t>(record.size());
    }
    for (const auto& record : records) out.insert(out.end(), record.begin(), record.end());
    stream.Write(out);
}

} // namespace Veltor::Tesk
