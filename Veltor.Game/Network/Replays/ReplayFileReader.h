#pragma once

// Reads the records of a replay file: [int32 client][int32 length n][n bytes
// of packet data], up to the information block (whose start marker -1 stands
// where the next client would) or the end of the data. A replay file comes
// from anywhere (shared by players), so every length is checked against the
// bytes that are really left before anything is allocated.

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor {

class Stream;

struct ReplayRecord {
    int32_t Client = 0;
    // The packet data: int32 frame, then the payload.
    std::vector<uint8_t> Data;

    // The frame field at the start of the data.
    int32_t Frame() const noexcept;
    bool operator==(const ReplayRecord&) const = default;
};

class ReplayFileReader {
public:
    // The first int32 of the information block.
    static constexpr int32_t BlockMarker = -1;

    // Reads records from the stream's position. InvalidDataError (naming
    // the offset, the client and the length) for a length below 4 (no frame
    // field) or beyond the bytes left; EndOfStreamError when the data ends
    // inside a record's header. The stream must be seekable.
    static std::vector<ReplayRecord> ReadRecords(Stream& stream);

    // The records of a file whose record part ends at `end` (where its
    // information block starts, or its length). With tolerateCutEnd, as a
    // crash leaves a file, a last record that runs past the end is dropped:
    // what was read is returned, with CutShortAt the record's offset. A
    // block marker before `end`, a length below 4 and (without
    // tolerateCutEnd) a record cut short are InvalidDataError naming the
    // offset.
    struct Reading {
        std::vector<ReplayRecord> Records;
        std::optional<int64_t> CutShortAt;
    };
    static Reading ReadRecordsUpTo(Stream& stream, int64_t end, bool tolerateCutEnd);
};

} // namespace Veltor
