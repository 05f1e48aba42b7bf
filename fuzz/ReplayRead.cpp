// Bytes as a replay file to the replay reader: it raises only the engine's
// errors, never allocates more than the data holds, and the records it
// returns account for the bytes it read, record by record.

#include "Veltor.Game/Network/ReplayFileReader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
    try {
        std::vector<Veltor::ReplayRecord> records = Veltor::ReplayFileReader::ReadRecords(stream);
        int64_t consumed = 0;
        for (const Veltor::ReplayRecord& record : records) {
            Check(record.Data.size() >= 4);
            consumed += 8 + static_cast<int64_t>(record.Data.size());
        }
        // Either every byte went into records, or the reader stopped on the
        // block marker right behind them.
        Check(stream.Position() == consumed || stream.Position() == consumed + 4);
        Check(stream.Position() <= static_cast<int64_t>(size));
    } catch (const Veltor::Error&) {
    }
    return 0;
}
