// The storage library's record forms against their bare work:
// - StorageSummaryRead: MapSummaryReader on the bytes of a summary at every
//   bound (64 categories, 63 entries with 63 texts in each list, 8 cells),
//   against RecordFootprint::EncodeSummary of the same summary alone; the
//   reader parses, builds and checks the summary and then encodes it once
//   to prove the form canonical, so about twice the encoding is expected.

#include "Veltor.Mods.Yarv2/StorageRecords/Codec/MapSummaryReader.h"

#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace StorageRecordsBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

const std::shared_ptr<const MapSummary>& MaximalSummary() {
    static const std::shared_ptr<const MapSummary> summary = [] {
        auto texts = [](const std::string& stem, size_t count) {
            std::vector<std::string> list;
            for (size_t i = 0; i < count; ++i) list.push_back(stem + std::to_string(i));
            return list;
        };
        std::vector<std::shared_ptr<const MapSummaryEntry>> entries;
        for (int32_t i = 0; i < 63; ++i)
            entries.push_back(MapSummaryEntry::Create(
                "slot-" + std::to_string(i), std::string("crimson"), std::nullopt, std::string("ai-normal"),
                {true, false, true, false, false, false, true}, std::string("team-2"), true, 0xFF804020u,
                PackedCell(i, -i, 0), {i, std::nullopt, -i}, texts("unit-", 63), texts("start-", 63)));
        std::vector<PackedCell> cells;
        for (int32_t i = 0; i < 8; ++i) cells.push_back(PackedCell(i * 100, 2047 - i, 1));
        return MapSummary::Create(std::string("Continental divide"), std::string("Veltor"), texts("category-", 64),
                                  std::string("Temperate"), 8, Int2Pair(128, 128), IntRect(2, 2, 124, 124),
                                  std::move(entries), std::move(cells));
    }();
    return summary;
}

const std::vector<uint8_t>& MaximalBytes() {
    static const std::vector<uint8_t> bytes = RecordFootprint::EncodeSummary(MaximalSummary().get(), 1);
    return bytes;
}

void BM_SummaryReadOurs(benchmark::State& state) {
    const auto& bytes = MaximalBytes();
    for (auto _ : state) {
        int32_t version = 0;
        benchmark::DoNotOptimize(MapSummaryReader::Read(bytes, version));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_SummaryReadReference(benchmark::State& state) {
    const auto& summary = MaximalSummary();
    for (auto _ : state) benchmark::DoNotOptimize(RecordFootprint::EncodeSummary(summary.get(), 1));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MaximalBytes().size()));
}

BENCHMARK(BM_SummaryReadOurs)->Name("StorageSummaryRead/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryReadReference)->Name("StorageSummaryRead/Reference")->Unit(benchmark::kMicrosecond);

} // namespace StorageRecordsBench
