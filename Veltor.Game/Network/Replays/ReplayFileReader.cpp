/*
 * Turns the bytes of a replay into ReplayRecords, one after another from the stream's current
 * position. ReadRecords is the strict form for a bare stream of records and stops quietly at the
 * block marker. ReadRecordsUpTo works up to a given end and, when asked to, reports a cut tail
 * through CutShortAt instead of throwing. Both measure a record's length against the bytes left
 * after its header, before its data is read.
 */
#include "Veltor.Game/Network/Replays/ReplayFileReader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor {

int32_t ReplayRecord::Frame() const noexcept {
    // Data too short for a frame field counts as frame 0.
    if (Data.size() < 4) return 0;
    // Little-endian, put together in unsigned arithmetic so that the top byte can be shifted into
    // the sign bit: 2C 01 00 00 gives 300.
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
        // Only the marker is consumed, so the stream is left four bytes into the block.
        if (client == BlockMarker) break;
        int32_t length = ReadInt32(stream);
        int64_t remaining = end - stream.Position();
        // A negative length fails the lower bound. For a record at offset 100 in a stream of 120
        // bytes, 12 bytes are left after the header, so 4 to 12 pass.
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

ReplayFileReader::Reading ReplayFileReader::ReadRecordsUpTo(Stream& stream, int64_t end, bool tolerateCutEnd) {
    if (!stream.CanSeek()) throw NotSupportedError("A replay is read from a seekable stream.");
    Reading reading;
    const int64_t length = stream.Length();
    // An end beyond the stream would let a length pass whose bytes do not exist.
    if (end > length) end = length;
    while (stream.Position() < end) {
        const int64_t offset = stream.Position();
        // The client and the length take 8 bytes: with the end at 100, a record at 95 has only 5
        // left. Testing this first means the two reads below stay before the end.
        if (end - offset < 8) {
            if (tolerateCutEnd) {
                reading.CutShortAt = offset;
                break;
            }
            throw InvalidDataError(fmt::format("The replay ends inside the record header at offset {}.", offset));
        }
        const int32_t client = ReadInt32(stream);
        if (client == BlockMarker) {
            // The information block starts here: in a file whose block was
            // read, only at its place; otherwise a block that cannot be read
            // ends the records.
            if (tolerateCutEnd) {
                reading.CutShortAt = offset;
                break;
            }
            throw InvalidDataError(
                fmt::format("The replay holds the information block's marker at offset {}, before its block.", offset));
        }
        const int32_t size = ReadInt32(stream);
        const int64_t remaining = end - stream.Position();
        // A length below 4 is refused even when a cut end is tolerated, as a cut shortens the data
        // and does not change the length field. What is left is counted to the end passed in, so a
        // record cannot reach into the block.
        if (size < 4 || (size > remaining && !tolerateCutEnd))
            throw InvalidDataError(fmt::format(
                "The replay record at offset {} (client {}) has the length {}, outside 4 to {} (the bytes left).",
                offset, client, size, remaining));
        // Reached only with tolerateCutEnd; the check above has thrown otherwise.
        if (size > remaining) {
            reading.CutShortAt = offset;
            break;
        }
        ReplayRecord record;
        record.Client = client;
        record.Data = ReadExactBytes(stream, size);
        reading.Records.push_back(std::move(record));
    }
    return reading;
}

} // namespace Veltor
