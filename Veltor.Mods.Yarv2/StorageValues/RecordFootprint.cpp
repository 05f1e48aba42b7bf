/*
 * Measures a map summary by the length of its byte form and by its texts, and refuses measurements
 * beyond fixed limits. Measure encodes the summary, walks its texts through a counter and passes
 * the three figures to Create, which does the limit checks. The encoder can also be called by
 * itself and applies none of those limits.
 */
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include "Veltor.Mods.Yarv2/StorageValues/FootprintCounter.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/SummaryWriter.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Yarv2 {

std::shared_ptr<const RecordFootprint> RecordFootprint::Create(int64_t encodedLength, int64_t textBytes,
                                                               int32_t textCount) {
    // The unsigned casts let one comparison refuse both ends: -1 becomes the largest unsigned
    // value and so exceeds the limit. The two checks below work the same way.
    if (static_cast<uint64_t>(encodedLength) > static_cast<uint64_t>(MaxEncodedLength))
        throw ArgumentOutOfRangeError("encodedLength", "A summary's byte form is longer than 64 MiB.");
    if (static_cast<uint64_t>(textBytes) > static_cast<uint64_t>(MaxTextBytes))
        throw ArgumentOutOfRangeError("textBytes", "A summary's texts take more than 32 MiB.");
    if (static_cast<uint32_t>(textCount) > static_cast<uint32_t>(MaxTextCount))
        throw ArgumentOutOfRangeError("textCount", "A summary holds more than 262144 distinct texts.");
    return std::shared_ptr<const RecordFootprint>(new RecordFootprint(encodedLength, textBytes, textCount));
}

std::shared_ptr<const RecordFootprint> RecordFootprint::Measure(const MapSummary* summary, int32_t formatVersion) {
    FootprintCounter counter;
    // Encoding comes first because it refuses a null summary, which the next line dereferences.
    // Taking the length from real output keeps it in step with the encoder.
    std::vector<uint8_t> bytes = EncodeSummary(summary, formatVersion);
    VisitTexts(*summary, [&](const std::optional<std::string>& text) { counter.Add(text); });
    return Create(static_cast<int64_t>(bytes.size()), counter.TotalBytes(), counter.Count());
}

std::vector<uint8_t> RecordFootprint::EncodeSummary(const MapSummary* summary, int32_t formatVersion) {
    return EncodeSummary(summary, formatVersion, 0);
}

// expectedLength only sizes the first allocation; a wrong guess changes no byte of the result.
std::vector<uint8_t> RecordFootprint::EncodeSummary(const MapSummary* summary, int32_t formatVersion,
                                                    std::size_t expectedLength) {
    if (!summary) throw ArgumentNullError("summary");
    if (formatVersion < 1) throw ArgumentOutOfRangeError("formatVersion", "A format version is at least 1.");
    SummaryWriter::Sink sink;
    // With a guess of 0 the header's size is reserved, and the sink grows from there.
    sink.reserve(std::max(expectedLength, SummaryWriter::Header.size()));
    sink.assign(SummaryWriter::Header.begin(), SummaryWriter::Header.end());
    // From here on the order of the writes is the byte format, so moving one changes the bytes and
    // the measured form. The version is recorded but selects no other layout here.
    SummaryWriter::WriteInt32(sink, formatVersion);
    SummaryWriter::WriteRequiredText(sink, summary->FirstName());
    SummaryWriter::WriteRequiredText(sink, summary->SecondName());
    SummaryWriter::WriteTextList(sink, summary->Categories());
    SummaryWriter::WriteRequiredText(sink, summary->ThirdName());
    SummaryWriter::WriteInt32(sink, summary->Number());
    SummaryWriter::WriteInt32(sink, summary->Pair().X);
    SummaryWriter::WriteInt32(sink, summary->Pair().Y);
    IntRect bounds = summary->Bounds();
    SummaryWriter::WriteInt32(sink, bounds.X);
    SummaryWriter::WriteInt32(sink, bounds.Y);
    SummaryWriter::WriteInt32(sink, bounds.Width);
    SummaryWriter::WriteInt32(sink, bounds.Height);
    // The count goes before the items: three entries are written as a 3 and then the entries. The
    // cells below follow the same pattern.
    SummaryWriter::WriteUInt32(sink, static_cast<uint32_t>(summary->Entries().size()));
    for (const auto& entry : summary->Entries()) SummaryWriter::WriteEntry(sink, entry.get());
    SummaryWriter::WriteUInt32(sink, static_cast<uint32_t>(summary->Cells().size()));
    for (PackedCell cell : summary->Cells()) SummaryWriter::WriteCell(sink, cell);
    return sink;
}

// Repeated texts are visited each time they occur. Plain strings reach the visitor as temporary
// optionals, so it must not keep the reference after it returns.
void RecordFootprint::VisitTexts(const MapSummary& summary,
                                 const std::function<void(const std::optional<std::string>&)>& visitor) {
    visitor(summary.FirstName());
    visitor(summary.SecondName());
    for (const std::string& category : summary.Categories()) visitor(category);
    visitor(summary.ThirdName());
    // Entries are dereferenced without a test, so none may be null.
    for (const auto& entry : summary.Entries()) {
        visitor(entry->FirstText());
        visitor(entry->SecondText());
        visitor(entry->ThirdText());
        visitor(entry->FourthText());
        visitor(entry->FifthText());
        for (const std::string& text : entry->FirstList()) visitor(text);
        for (const std::string& text : entry->SecondList()) visitor(text);
    }
}

} // namespace Veltor::Yarv2
