// Lines as trace events of a detonation, each a category digit, a frame, a
// space and a label: every label is read as an impact event or skipped, the
// judgement of the trace never fails but on a frame beyond 32 bits, and a
// readable sprite label written back reads as the same entry.

#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactTraceLabels.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactTrace.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"

#include "FuzzSupport.h"

#include <charconv>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ImpactTraceLabelsFuzz {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Common::ImpactTraceLabels;
using Fuzzing::Check;

// Turns the whole input into one snapshot first, then judges that same snapshot against the
// catalogue, so each line can affect each judgement.
void Run(std::string_view text) {
    TraceSnapshot snapshot;
    snapshot.Valid = true;
    snapshot.RingToken = 1;
    const Int3Position target(3, -1, 0);
    int64_t sequence = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a last line feed, end + 1 would wrap to 0, remove nothing and loop forever, so
        // the rest is dropped whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        TraceRecord record;
        record.Sequence = ++sequence;
        // The line is not empty here, so front() is valid. Any byte is taken: '2' gives 2, 'A'
        // gives 17.
        record.Category = static_cast<TraceCategory>(line.front() - '0');
        line.remove_prefix(1);
        const std::size_t space = line.find(' ');
        const std::string_view frame = line.substr(0, space);
        // The result is ignored on purpose of the loop: text that is no number, or too large,
        // leaves FirstValue as it was, and "12x" gives 12.
        std::from_chars(frame.data(), frame.data() + frame.size(), record.FirstValue);
        record.Name = std::string(space == std::string_view::npos ? std::string_view() : line.substr(space + 1));
        // The key comes from the same target that BuildRecord is given below.
        record.SecondValue = ImpactTrace::LocationKey(target);
        if (std::optional<ImpactTraceLabels::Parsed> parsed = ImpactTraceLabels::Parse(record.Name)) {
            Check(parsed->Id >= 0);
            if (parsed->LabelForm == ImpactTraceLabels::Form::Recorded) {
                // The parsed fields are compared, not the text, so a label may be spelled
                // differently as long as its values survive.
                const std::optional<ImpactTraceLabels::Parsed> again =
                    ImpactTraceLabels::Parse(ImpactTraceLabels::Recorded(parsed->Id, parsed->First, parsed->Second));
                Check(again && again->Id == parsed->Id && again->First == parsed->First &&
                      again->Second == parsed->Second);
            }
        }
        snapshot.Records.push_back(std::move(record));
    }
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All())
        for (int32_t variant : {0, 1}) {
            // The try sits inside both loops, so an overflow ends one pairing and the others still
            // run.
            try {
                const ImpactRecord record =
                    ImpactTrace::BuildRecord(&snapshot, TraceMark{0, 1, 0}, target, 0, *definition, variant);
                Check(record.Passed() == record.Message().empty());
                // Skipped records make the sum smaller; a record listed twice could push it past
                // the total.
                Check(record.PrimaryEvents().size() + record.MirrorEvents().size() + record.MarkerEvents().size() <=
                      snapshot.Records.size());
            } catch (const OverflowError&) {
            }
        }
}

} // namespace ImpactTraceLabelsFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ImpactTraceLabelsFuzz::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
