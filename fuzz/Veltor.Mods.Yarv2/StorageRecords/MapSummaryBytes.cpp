// Bytes as a stored map summary: the reader answers a summary or raises
// invalid data or end of data (or a summary check's argument error), and a
// summary it answers encodes back to exactly the bytes it was read from,
// at the version it handed out.

#include "Veltor.Mods.Yarv2/StorageRecords/Codec/MapSummaryReader.h"

#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace MapSummaryBytes {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

void Run(std::span<const uint8_t> data) {
    int32_t version = 0;
    std::shared_ptr<const MapSummary> summary;
    try {
        summary = MapSummaryReader::Read(data, version);
    } catch (const InvalidDataError&) {
        Check(version == 0);
        return;
    } catch (const EndOfStreamError&) {
        Check(version == 0);
        return;
    } catch (const ArgumentError&) {
        Check(version == 0);
        return;
    }
    Check(summary != nullptr && version >= 1);
    std::vector<uint8_t> again = RecordFootprint::EncodeSummary(summary.get(), version);
    Check(std::equal(again.begin(), again.end(), data.begin(), data.end()));
}

} // namespace MapSummaryBytes

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MapSummaryBytes::Run(std::span<const uint8_t>(data, size));
    return 0;
}
