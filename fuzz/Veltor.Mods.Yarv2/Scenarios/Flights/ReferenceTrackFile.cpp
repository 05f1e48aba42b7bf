// Bytes as a reference track file: reading gives samples, a row error or
// invalid data and nothing else; every sample's angles are normalised; and
// the fields of any row, quoted and joined again, split back into the same
// fields.

#include "Veltor.Mods.Yarv2/Scenarios/Flights/ReferenceTrack.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackComparison.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackRowError.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ReferenceTrackFile {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

void CheckQuotingRoundTrip(std::string_view text) {
    std::vector<std::string> fields;
    try {
        fields = ReferenceTrack::SplitCsvLine(text.substr(0, text.find('\n')));
    } catch (const InvalidDataError&) {
        return;
    }
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += ScenarioText::CsvQuote(fields[i]);
    }
    Check(ReferenceTrack::SplitCsvLine(line) == fields);
}

void Run(std::string_view text) {
    CheckQuotingRoundTrip(text);
    try {
        const std::vector<TrackSample> samples = ReferenceTrack::Parse(text);
        for (const TrackSample& sample : samples)
            Check(sample.SecondAngle >= 0 && sample.SecondAngle < 1024 && sample.ThirdAngle >= 0 &&
                  sample.ThirdAngle < 1024);
        Check(TrackComparison::TrackDigest(samples).size() == 64);
    } catch (const TrackRowError& error) {
        Check(error.Row() >= 2);
    } catch (const InvalidDataError&) {
    }
}

} // namespace ReferenceTrackFile

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ReferenceTrackFile::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
