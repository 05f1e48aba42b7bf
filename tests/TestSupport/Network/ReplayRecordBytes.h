#pragma once

// The bytes of a replay file's records (the client, the length, the data,
// each little-endian), with the information block after them on request.
// Header only, so the fuzz seed script can use it too.

#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Veltor::Testing {

inline std::vector<uint8_t> ReplayRecordBytes(const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& records,
                                              bool block = false) {
    MemoryStream stream;
    for (const auto& [client, data] : records) {
        WriteInt32(stream, client);
        WriteInt32(stream, static_cast<int32_t>(data.size()));
        stream.Write(data);
    }
    if (block) ReplayInfoBlock("Match:\n\tMap: Lake\n").Write(stream);
    return stream.ToVector();
}

} // namespace Veltor::Testing
