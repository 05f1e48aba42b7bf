#include "Veltor.Game/Network/Replays/ReplayFileReader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor {

int32_t ReplayRecord::Frame() const noexcept {
    if (Data.size() < 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(Data[0]) | static_cast<uint32_t>(Data[1]) << 8 |
                                static_cast<uint32_t>(Data[2]) << 16 | static_cast<uint32_t>(Data[3]) << 24);
}

std::vector<ReplayRecord> ReplayFileReader::ReadRecords(Stream& stream) {
    if (!stream.CanSeek()) throw NotSupportedError("A replay is read from a seekable stream.");
    std::vector<ReplayRecord> records;
    const int64_t end = stream.Length();
    while (stream.Position() < end) {
        int64_t offset = stream.Position();
        int32_t client = ReadInt32(stream);
        if (client == BlockMarker) break;
        int32_t length = ReadInt32(stream);
        int64_t remaining = end - stream.Position();
        if (length < 4 || length > remaining)
            throw InvalidDataError(fmt::format(
                "The replay record at offset {} (client {}) has the length {}, outside 4 to {} (the bytes left).",
                offset, client, length, remaining));
        ReplayRecord record;
        record.Client = client;
        record.Data = ReadExactBytes(stream, length);
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace Veltor
