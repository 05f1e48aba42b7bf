// Bytes as a replay file to the replay reader: it raises only the engine's
// errors, never allocates more than the data holds, and the records it
// returns account for the bytes it read, record by record. The playback
// connection reads the same bytes (grouping frames, reading frame-0
// commands and the recorded setup) and raises only its documented errors;
// the chunks it keeps hold exactly the records that end in a frame.

#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayFileReader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using Veltor::Fuzzing::Check;

// A record whose length does not fit, one cut short.
using ReadErrors = Veltor::Fuzzing::ErrorKinds<Veltor::InvalidDataError, Veltor::EndOfStreamError>;
// The same, and the parse errors of a recorded setup.
using PlaybackErrors = Veltor::Fuzzing::AnyOf<ReadErrors, Veltor::Fuzzing::DataTreeErrors>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Unknown command forms are logged.
    Veltor::Fuzzing::SilenceLogs();

    std::vector<uint8_t> bytes(data, data + size);
    std::size_t recordCount = 0;
    {
        Veltor::MemoryStream stream(bytes, false);
        try {
            std::vector<Veltor::ReplayRecord> records = Veltor::ReplayFileReader::ReadRecords(stream);
            int64_t consumed = 0;
            for (const Veltor::ReplayRecord& record : records) {
                Check(record.Data.size() >= 4);
                consumed += 8 + static_cast<int64_t>(record.Data.size());
            }
            // Either every byte went into records, or the reader stopped on
            // the block marker right behind them.
            Check(stream.Position() == consumed || stream.Position() == consumed + 4);
            Check(stream.Position() <= static_cast<int64_t>(size));
            recordCount = records.size();
        } catch (const Veltor::Error& error) {
            Veltor::Fuzzing::Expect<ReadErrors>(error);
            return 0;
        }
    }
    try {
        Veltor::MemoryStream stream(bytes, false);
        Veltor::ReplayConnection connection(stream, [](const Veltor::SessionInfo*) { return 3; });
        std::size_t kept = 0;
        for (const Veltor::ReplayChunk& chunk : connection.Chunks()) {
            Check(chunk.Frame != 0 && !chunk.Packets.empty());
            Check(chunk.Frame <= connection.LastFrame());
            kept += chunk.Packets.size();
        }
        Check(kept <= recordCount);
    } catch (const Veltor::Error& error) {
        Veltor::Fuzzing::Expect<PlaybackErrors>(error);
    }
    return 0;
}
