// The storage library's record forms against their bare work:
// - StorageSummaryRead: MapSummaryReader on the bytes of a summary at every
//   bound (64 categories, 63 entries with 63 texts in each list, 8 cells),
//   against RecordFootprint::EncodeSummary of the same summary alone; the
//   reader parses, builds and checks the summary and then encodes it once
//   to prove the form canonical, so about twice the encoding is expected;
// - StorageRecordType3: a frame-type-3 record with 256 maps and 260 spans
//   (the most a valid record holds with 256 maps: one span per stored file,
//   and the files are the maps' and the four of kinds 0 and 2) written and
//   decoded, against two memcpy of the same payload bytes: the price of the
//   digests, the field forms and every check of the record.

#include "Veltor.Mods.Yarv2/StorageRecords/Codec/MapSummaryReader.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/NamedBlobRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace StorageRecordsBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

// One summary, built on the first call, serves both benchmarks: encoded once as the reader's
// input, and encoded again in every pass of the reference.
const std::shared_ptr<const MapSummary>& MaximalSummary() {
    static const std::shared_ptr<const MapSummary> summary = [] {
        // Numbers a stem from 0, so the texts of one list are all different: "slot-" with 63 gives
        // slot-0 to slot-62.
        auto texts = [](const std::string& stem, size_t count) {
            std::vector<std::string> list;
            for (size_t i = 0; i < count; ++i) list.push_back(stem + std::to_string(i));
            return list;
        };
        std::vector<std::shared_ptr<const MapSummaryEntry>> entries;
        // The entries carry the names slot-0 to slot-62, the same ones that fill both lists of
        // every entry. Their cells run down a diagonal from (2, 2) to (64, 64), so no two entries
        // share one. The three numbers in braces mix a set, an absent and a negated value.
        for (int32_t i = 0; i < 63; ++i)
            entries.push_back(MapSummaryEntry::Create(
                "slot-" + std::to_string(i), std::string("crimson"), std::nullopt, std::string("ai-normal"),
                {true, false, true, false, false, false, true}, std::string("team-2"), true, 0xFF804020u,
                PackedCell(2 + i, 2 + i, 0), {i, std::nullopt, -i}, texts("slot-", 63), texts("slot-", 63)));
        std::vector<PackedCell> cells;
        // Gives eight different cells, from (10, 120) for i = 0 to (80, 113) for i = 7.
        for (int32_t i = 0; i < 8; ++i) cells.push_back(PackedCell(10 + i * 10, 120 - i, 0));
        return MapSummary::Create(std::string("Continental divide"), std::string("Veltor"), texts("category-", 64),
                                  std::string("Temperate"), 0, Int2Pair(128, 128), IntRect(2, 2, 124, 124),
                                  std::move(entries), std::move(cells));
    }();
    return summary;
}

// The encoding is kept after the first call, with 1 as the version, the same argument the
// reference passes when it encodes.
const std::vector<uint8_t>& MaximalBytes() {
    static const std::vector<uint8_t> bytes = RecordFootprint::EncodeSummary(MaximalSummary().get(), 1);
    return bytes;
}

void BM_SummaryReadOurs(benchmark::State& state) {
    const auto& bytes = MaximalBytes();
    for (auto _ : state) {
        // The reader gets this variable to fill in, so it is set again for each pass and nothing
        // carries over from the one before.
        int32_t version = 0;
        benchmark::DoNotOptimize(MapSummaryReader::Read(bytes, version));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_SummaryReadReference(benchmark::State& state) {
    const auto& summary = MaximalSummary();
    for (auto _ : state) benchmark::DoNotOptimize(RecordFootprint::EncodeSummary(summary.get(), 1));
    // Uses the length of the reader's input as the byte count, so both rates are over the same
    // size. If this call is the first to build those bytes, that happens after the loop and is not
    // timed.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MaximalBytes().size()));
}

BENCHMARK(BM_SummaryReadOurs)->Name("StorageSummaryRead/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryReadReference)->Name("StorageSummaryRead/Reference")->Unit(benchmark::kMicrosecond);

// The store's own item names of kinds 0 and 2, for the spans of those kinds.
class BenchFileLayer : public FileLayerSeam {
public:
    // Knows four names, two for each of the two kinds, and returns the name itself along with its
    // kind. Any other name gets the default result.
    FileNameClass ClassifyFileName(std::string_view name) const override {
        using V = StorageVocabulary;
        if (name == V::Entry0KeyA || name == V::Entry0KeyB) return {true, std::string(name), ItemKind::Item0};
        if (name == V::Entry2KeyA || name == V::Entry2KeyB) return {true, std::string(name), ItemKind::Item2};
        return {};
    }
    // Reports success for any input, with the given mode handed back and an empty remainder. The
    // state pointer is never read, so null is fine here.
    ValueOutcome<EntryTableCheck> FirstFailingEntry(int32_t planMode, const FileLayerState*, const Interruption&,
                                                    int32_t) const override {
        return ValueOutcome<EntryTableCheck>::Success({planMode, {}});
    }
};

// Both benchmarks install the file layer before they first call this; keep that order, as the
// spans below use names that BenchFileLayer is there to classify. The record is built once and
// then shared.
const std::shared_ptr<const ValidatedEntryRecord>& LargestEntry() {
    static const std::shared_ptr<const ValidatedEntryRecord> record = [] {
        using V = StorageVocabulary;
        // A small summary without entries or cells, shared by all 256 maps, so the record's size
        // comes from the number of maps and not from their summaries.
        auto summary = MapSummary::Create(std::string("Duel"), std::string("Veltor"), {"small"},
                                          std::string("Temperate"), 0, Int2Pair(64, 64), IntRect(0, 0, 64, 64), {}, {});
        // Measured once, because every map holds the same summary. The figures go into each map
        // and, multiplied, into the record's total.
        auto footprint = RecordFootprint::Measure(summary.get(), 1);
        MapList maps;
        BlobList mapBlobs;
        SpanList spans;
        auto blob = [](std::string_view name, int64_t size, const std::string& digest) {
            return NamedBlobRecord::Create(name, size, digest);
        };
        // Does two things: it appends a span to the outer list and returns the blob that belongs
        // to it. Both get the same store name, size 10 and digest, so they cannot drift apart.
        auto span = [&](std::string_view name, std::string_view storeName, ItemKind kind) {
            spans.push_back(BoundedSpanRecord::Create(name, storeName, kind, 10, std::string(64, 'c')));
            return blob(storeName, 10, std::string(64, 'c'));
        };
        // A braced list is evaluated from left to right, so the spans are appended in the order
        // written here. This list and the next add four spans before the loop adds 256, which
        // makes 260.
        BlobList kind0{span(V::Entry0KeyA, V::StoreNames[0], ItemKind::Item0),
                       span(V::Entry0KeyB, V::StoreNames[1], ItemKind::Item0)};
        BlobList kind2{span(V::Entry2KeyA, V::StoreNames[3], ItemKind::Item2),
                       span(V::Entry2KeyB, V::StoreNames[4], ItemKind::Item2)};
        // Each pass adds one map, one blob and one span that describe the same file, so size and
        // digest must match in all three. For i = 10 the size is 1010, and the id and the digest
        // both end in "0a".
        for (int i = 0; i < 256; ++i) {
            // Zero padding to 40 digits makes the ids sort as text in the same order as their
            // numbers, so the maps are added in ascending order. The digest below does the same
            // with 64 digits.
            std::string id = fmt::format("{:040x}", i);
            std::string digest = fmt::format("{:064x}", i);
            maps.push_back(StoredMapRecord::Create(id, std::string(64, '1'), digest, 1000 + i, id, 3, summary, 1, 1, 1,
                                                   footprint->EncodedLength(), footprint->TextBytes(),
                                                   footprint->TextCount()));
            // The blob is stored under the hashed form of the id, and the span names that same
            // form as its store name beside the plain id.
            mapBlobs.push_back(blob(HashedEntryName(id), 1000 + i, digest));
            spans.push_back(BoundedSpanRecord::Create(id, HashedEntryName(id), ItemKind::Item4, 1000 + i, digest));
        }
        // Makes the batch of a kind that has its files; the helper after it makes one for a kind
        // with none, in the zero state and phase.
        auto finished = [](ItemKind kind, const BlobList& blobs) {
            return EntryBatch::Create(kind, EntryState::State3, EntryPhase::Phase2, std::nullopt, blobs, 1);
        };
        auto untouched = [](ItemKind kind) {
            return EntryBatch::Create(kind, EntryState::State0, EntryPhase::Phase0, std::nullopt, {}, 1);
        };
        // One batch for each kind from 0 to 4, in that order. Kinds 1 and 3 hold no files, so all
        // 260 blobs are in the other three.
        BatchList batches{finished(ItemKind::Item0, kind0), untouched(ItemKind::Item1),
                          finished(ItemKind::Item2, kind2), untouched(ItemKind::Item3),
                          finished(ItemKind::Item4, mapBlobs)};
        // The total is 256 times one footprint because all maps share the summary. The factor must
        // follow the loop count above: with 255 maps, these sums would be one footprint too high.
        auto sum = RecordFootprint::Create(256 * footprint->EncodedLength(), 256 * footprint->TextBytes(),
                                           256 * footprint->TextCount());
        return ValidatedEntryRecord::Create(
            2, ContentDigestRecord::Create(2, std::string(64, 'e'), std::string(64, 'f'), 1), spans, batches, maps,
            sum);
    }();
    return record;
}

// The seam stays installed for the benchmark's run; the program installs no
// other file layer.
void InstallBenchFileLayer() {
    // Both objects are static, so they outlive every benchmark and Install runs once, however
    // often this is called. The layer is declared first so that it exists when it is installed;
    // the comma expression only supplies a value to initialise the flag.
    static const BenchFileLayer layer;
    static const bool installed = (FileLayerSeam::Install(layer), true);
    (void)installed;
}

// Times the full round trip, with the frame's allocation included. The record itself is made
// before the loop, and every pass decodes the frame it has just written.
void BM_RecordType3Ours(benchmark::State& state) {
    InstallBenchFileLayer();
    const auto& record = LargestEntry();
    for (auto _ : state) {
        std::vector<uint8_t> frame = RecordSerialisation::WriteRecordType3(record.get());
        auto decoded = RecordSerialisation::DecodeRecordType3(frame);
        if (!decoded.Succeeded()) state.SkipWithError("the record did not decode");
        benchmark::DoNotOptimize(decoded);
    }
}

void BM_RecordType3Reference(benchmark::State& state) {
    InstallBenchFileLayer();
    std::vector<uint8_t> frame = RecordSerialisation::WriteRecordType3(LargestEntry().get());
    // A frame is header, payload and digest in a row; cutting off both ends leaves the payload, so
    // the copies below move only those bytes.
    std::vector<uint8_t> payload(frame.begin() + RecordCodec::HeaderSize, frame.end() - RecordCodec::DigestSize);
    // Both targets are allocated before the loop, so the reference times the two copies and no
    // allocation.
    std::vector<uint8_t> written(payload.size());
    std::vector<uint8_t> read(payload.size());
    for (auto _ : state) {
        std::memcpy(written.data(), payload.data(), payload.size());
        // Acts as a compiler barrier between the copies, so that they are not treated as one;
        // DoNotOptimize then keeps the second result in use.
        benchmark::ClobberMemory();
        std::memcpy(read.data(), written.data(), written.size());
        benchmark::DoNotOptimize(read.data());
    }
}

BENCHMARK(BM_RecordType3Ours)->Name("StorageRecordType3/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordType3Reference)->Name("StorageRecordType3/Reference")->Unit(benchmark::kMicrosecond);

} // namespace StorageRecordsBench
