/*
 * Decodes one frame record into palette indices. Read takes the header, picks the remap table (the
 * record's own or the shared default), unpacks the payload unless it is raw, and sends each pixel
 * through the table last. The stream must be at the record's first byte, and the reads have to
 * keep the order of the fields in the file.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileAFrame.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor::Tesk {

namespace {

// Without a table of its own a frame shows indices 1 to 4 as the four
// colours counting down from 0x7F; every other index stands for itself.
const std::array<uint8_t, 256>& DefaultSpriteFileARemap() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> values{};
        for (int32_t i = 0; i < 256; ++i) values[i] = static_cast<uint8_t>(i);
        values[1] = 0x7F;
        values[2] = 0x7E;
        values[3] = 0x7D;
        values[4] = 0x7C;
        return values;
    }();
    return table;
}

} // namespace

SpriteFileAFrame::SpriteFileAFrame(std::vector<uint8_t> data, int32_t width, int32_t height)
    : Width(width), Height(height), data_(std::move(data)) {}

SpriteFileAFrame SpriteFileAFrame::Read(Stream& stream) {
    const uint16_t flags = ReadUInt16(stream);
    stream.Seek(1, SeekOrigin::Current);
    const int32_t width = ReadUInt16(stream);
    const int32_t height = ReadUInt8(stream);
    // The record size counts the 10 header bytes and the table's entries, but not the count byte
    // before a sized table; what is left is the payload.
    int32_t payloadLength = static_cast<int32_t>(ReadUInt16(stream)) - HeaderBytes;
    const int32_t unpackedSize = ReadUInt16(stream);

    std::vector<uint8_t> ownTable;
    std::span<const uint8_t> table = DefaultSpriteFileARemap();
    if (flags & HasRemapTable) {
        const int32_t length = (flags & SizedRemapTable) ? ReadUInt8(stream) : ShortTableLength;
        ownTable = ReadExactBytes(stream, length);
        table = ownTable;
        payloadLength -= length;
    }

    // Pixels past the end of a shorter payload stay 0 and are still remapped, so they show the
    // table's first entry.
    std::vector<uint8_t> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::vector<uint8_t> payload = ReadExactBytes(stream, payloadLength);
    if (!(flags & RawPayload)) {
        // Sized by the header's own field, not by width x height; the check below compares the
        // two.
        std::vector<uint8_t> unpacked(static_cast<std::size_t>(unpackedSize), 0);
        Common::DecodeCommandLz(payload, unpacked, 0, false);
        payload = std::move(unpacked);
    }
    if (payload.size() > data.size())
        throw ArgumentError(fmt::format("The frame's payload of {} bytes is longer than its {}x{} pixels.",
                                        payload.size(), width, height),
                            "payload");
    std::copy(payload.begin(), payload.end(), data.begin());
    for (uint8_t& pixel : data) {
        // Only a frame's own table can be too short: with 16 entries, 15 is the last value
        // allowed.
        if (pixel >= table.size())
            throw IndexOutOfRangeError(
                fmt::format("The pixel value {} lies beyond the frame's remap table of {}.", pixel, table.size()));
        pixel = table[pixel];
    }
    return SpriteFileAFrame(std::move(data), width, height);
}

} // namespace Veltor::Tesk
