/*
 * Writes one PNG chunk from a memory stream and supplies the CRC step that the reader uses too.
 * Both argument checks come before the first write, so a refused chunk adds nothing to the output.
 */
#include "Veltor.Game/Graphics/Png/PngChunks.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Streams/WholeInflate.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor::Png {

namespace {

void WriteUInt32BigEndian(Stream& output, uint32_t value) {
    // WriteInt32 writes little-endian; swapping first gives PNG's byte order.
    WriteInt32(output, static_cast<int32_t>(__builtin_bswap32(value)));
}

} // namespace

uint32_t UpdateCrc(uint32_t crc, std::span<const uint8_t> bytes) noexcept { return UpdateCrc32(crc, bytes); }

void WritePngChunk(Stream& output, std::string_view chunkType, MemoryStream& data) {
    if (chunkType.size() != 4)
        throw ArgumentError(fmt::format("A chunk type has four letters, not \"{}\".", chunkType), "chunkType");
    data.SetPosition(0);
    const std::vector<uint8_t>& bytes = data.Bytes();
    if (bytes.size() > std::numeric_limits<int32_t>::max())
        throw ArgumentError(fmt::format("A chunk holds at most 2147483647 bytes, not {}.", bytes.size()), "data");
    const auto* type = reinterpret_cast<const uint8_t*>(chunkType.data());
    const std::span<const uint8_t> typeBytes(type, 4);

    // The length counts the data alone: an empty chunk stores 0 here yet takes 12 bytes, 4 each
    // for length, type and CRC.
    WriteUInt32BigEndian(output, static_cast<uint32_t>(bytes.size()));
    output.Write(typeBytes);
    output.Write(bytes);
    // The CRC of the type seeds the one over the data; the length is left out.
    WriteUInt32BigEndian(output, UpdateCrc(UpdateCrc(0, typeBytes), bytes));
    data.Close();
}

} // namespace Veltor::Png
