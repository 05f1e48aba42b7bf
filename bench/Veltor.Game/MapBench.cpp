// The per-cell grid against a plain std::vector indexed the same way, and
// the binary map reader and writer against plain fread and fwrite of the
// same bytes, on the same files.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Map/MapBinaryData.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace MapBench {

using namespace Veltor;

// Times two pairs of operations that must do equal work on each side: single-cell access on a grid
// and on a vector, then loading and saving map bytes through the engine and through stdio. The
// grid benchmarks walk the same cell sequence as their vector twins and credit the same number of
// items, so the reported rates compare directly. The file benchmarks share one map, built on first
// use and held both on disk and in memory. Loading reads the disk copy, while saving writes to
// separate folders and leaves that copy unchanged.
constexpr int32_t GridSide = 512;
// The reading calls pass this side for both width and height, so it has to match the size the
// shared map was written with.
constexpr int32_t MapSide = 1024;

// Every cell once, in the scattered order of the simulation's per-cell
// lookups: an odd stride through the cell indexes (a permutation of them).
constexpr int32_t CellMask = GridSide * GridSide - 1;
// Must stay odd: CellMask + 1 is 262144, a power of two, and only an odd step visits every index
// before repeating. The walk starts 0, 40503, 81006; the seventh step gives 283521, which the mask
// wraps to 21377.
constexpr int32_t Stride = 40503;

// A map's width is known at run time only; the plain vector gets no
// constant to fold either.
int32_t RuntimeWidth() {
    // With a visible constant the compiler could turn the multiplication by 512 into a shift,
    // which a width known only at run time does not allow.
    int32_t width = GridSide;
    benchmark::DoNotOptimize(width);
    return width;
}

void BM_GridGet(benchmark::State& state) {
    CellValueGrid<int32_t> grid(GridType::Rectangular, {GridSide, GridSide});
    // Each cell holds its own index, so the lookups read distinct values. Filling happens before
    // the timed loop.
    for (int32_t i = 0; i < grid.CellCount(); ++i) grid.SetAtIndex(i, i);
    for (auto _ : state) {
        // Needs 64 bits: the values 0 to 262143 add up to 34359607296, beyond the range of
        // int32_t.
        int64_t sum = 0;
        // n only counts the visits, while i carries the scattered index. Index 40503 becomes
        // column 55 of row 79, since 79 * 512 + 55 = 40503.
        for (int32_t n = 0, i = 0; n <= CellMask; ++n, i = (i + Stride) & CellMask)
            sum += grid[MapCoord(i % GridSide, i / GridSide)];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
BENCHMARK(BM_GridGet)->Name("CellValueGrid.Get/Ours");

void BM_VectorGet(benchmark::State& state) {
    std::vector<int32_t> grid(static_cast<std::size_t>(GridSide) * GridSide);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<int32_t>(i);
    // Fetched once, outside the timed loop, so the barrier that hides the value costs nothing per
    // lookup.
    const int32_t width = RuntimeWidth();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t n = 0, i = 0; n <= CellMask; ++n, i = (i + Stride) & CellMask)
            sum += grid[static_cast<std::size_t>(i / GridSide * width + i % GridSide)];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
BENCHMARK(BM_VectorGet)->Name("CellValueGrid.Get/Reference");

void BM_GridSet(benchmark::State& state) {
    CellValueGrid<int32_t> grid(GridType::Rectangular, {GridSide, GridSide});
    int32_t value = 0;
    for (auto _ : state) {
        // The same walk as in the reading benchmark, so a whole pass overwrites each cell exactly
        // once.
        for (int32_t n = 0, i = 0; n <= CellMask; ++n, i = (i + Stride) & CellMask)
            grid.Set(MapCoord(i % GridSide, i / GridSide), ++value);
        // Makes the compiler assume that memory is observed here, so the stores of one pass cannot
        // be dropped because the next pass overwrites them.
        benchmark::ClobberMemory();
    }
    // Reads a cell after the loop so that the grid's contents count as used.
    benchmark::DoNotOptimize(grid.GetAtIndex(7));
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
BENCHMARK(BM_GridSet)->Name("CellValueGrid.Set/Ours");

void BM_VectorSet(benchmark::State& state) {
    std::vector<int32_t> grid(static_cast<std::size_t>(GridSide) * GridSide);
    const int32_t width = RuntimeWidth();
    int32_t value = 0;
    for (auto _ : state) {
        // Row and column are split out of i and joined again on purpose: the vector side then does
        // the same index arithmetic as the coordinate lookup of the grid side.
        for (int32_t n = 0, i = 0; n <= CellMask; ++n, i = (i + Stride) & CellMask)
            grid[static_cast<std::size_t>(i / GridSide * width + i % GridSide)] = ++value;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(grid[7]);
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
BENCHMARK(BM_VectorSet)->Name("CellValueGrid.Set/Reference");

// A straight sweep row by row: the plain vector's loops vectorise, while
// the grid's checked accessors (an index error is required) keep them
// scalar; bulk sweeps that need the speed go through Entries().
void BM_GridSweep(benchmark::State& state) {
    CellValueGrid<int32_t> grid(GridType::Rectangular, {GridSide, GridSide});
    int32_t value = 0;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t v = 0; v < GridSide; ++v)
            for (int32_t u = 0; u < GridSide; ++u) {
                // Each cell is read straight after it is written, so one item here stands for a
                // store and a load, unlike in the scattered benchmarks.
                grid.Set(MapCoord(u, v), ++value);
                sum += grid[MapCoord(u, v)];
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
BENCHMARK(BM_GridSweep)->Name("CellValueGrid.Sweep/Ours");

void BM_VectorSweep(benchmark::State& state) {
    std::vector<int32_t> grid(static_cast<std::size_t>(GridSide) * GridSide);
    const int32_t width = RuntimeWidth();
    int32_t value = 0;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t v = 0; v < GridSide; ++v)
            for (int32_t u = 0; u < GridSide; ++u) {
                // Uses the same row-major order as the grid's sweep, so u moves through adjacent
                // elements and a new row starts every width elements.
                grid[static_cast<std::size_t>(v * width + u)] = ++value;
                sum += grid[static_cast<std::size_t>(v * width + u)];
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
BENCHMARK(BM_VectorSweep)->Name("CellValueGrid.Sweep/Reference");

// A 1024 x 1024 map with heights, written once to the loading benchmarks'
// file; the saving benchmarks write files of their own.
class MapFile {
public:
    // path_ has to be set before the body runs, because WriteFile at its end uses it.
    MapFile() : path_(VeltorBench::TempFolderFor("MapBinary.Load") / "map.bin") {
        CellValueGrid<TerrainTileRef> tiles(GridType::Diamond, {MapSide, MapSide});
        CellValueGrid<CellResource> resources(GridType::Diamond, {MapSide, MapSide});
        CellValueGrid<uint8_t> heights(GridType::Diamond, {MapSide, MapSide});
        for (int32_t i = 0; i < tiles.CellCount(); ++i) {
            // The remainders keep every value within its narrow type while neighbouring cells
            // differ. Cell 1234 gets tile values 534 and 2, resource values 1 and 34, and height
            // 4.
            tiles.SetAtIndex(i, TerrainTileRef(static_cast<uint16_t>(i % 700), static_cast<uint8_t>(i % 16)));
            resources.SetAtIndex(i, CellResource(static_cast<uint8_t>(i % 3), static_cast<uint8_t>(i % 200)));
            heights.SetAtIndex(i, static_cast<uint8_t>(i % 5));
        }
        // The encoded bytes are kept after writing, as the other benchmarks need them for their
        // sizes and as the payload of the plain save.
        bytes_ = MapBinaryData::Write(2, tiles, resources, &heights);
        WriteFile(bytes_);
    }
    const std::filesystem::path& Path() const noexcept { return path_; }
    const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }

    void WriteFile(const std::vector<uint8_t>& bytes) const { WriteBytes(path_, bytes); }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // Throws instead of carrying on, since fwrite must not be given a null file.
        if (file == nullptr) throw IoError(fmt::format("Could not write '{}'.", path.string()));
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

private:
    std::filesystem::path path_;
    std::vector<uint8_t> bytes_;
};

const MapFile& SharedMapFile() {
    // Built on the first call and reused by later ones. Callers fetch it before their timed loop,
    // which keeps the map's construction out of the measurements.
    static const MapFile file;
    return file;
}

void BM_MapLoad(benchmark::State& state) {
    const MapFile& file = SharedMapFile();
    for (auto _ : state) {
        // Opening the file belongs to the measured work, as fopen does on the plain side.
        FileStream stream(file.Path(), FileOpenMode::Read);
        MapCellLayers layers = MapBinaryData::Read(stream, 1, MapSide, MapSide, 4);
        benchmark::DoNotOptimize(layers.Heights->GetAtIndex(5));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.Bytes().size()));
}
BENCHMARK(BM_MapLoad)->Name("MapBinary.Load/Ours")->Unit(benchmark::kMillisecond);

void BM_FreadLoad(benchmark::State& state) {
    const MapFile& file = SharedMapFile();
    for (auto _ : state) {
        // A new buffer per iteration puts allocation and zero filling into the reference time, as
        // a loader starting from nothing would have them.
        std::vector<uint8_t> bytes(file.Bytes().size());
        std::FILE* f = std::fopen(file.Path().c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        benchmark::DoNotOptimize(bytes[5]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.Bytes().size()));
}
BENCHMARK(BM_FreadLoad)->Name("MapBinary.Load/Reference")->Unit(benchmark::kMillisecond);

void BM_MapSave(benchmark::State& state) {
    const MapFile& file = SharedMapFile();
    // The layers are decoded once before timing starts, so the loop measures only encoding and
    // writing.
    FileStream source(file.Path(), FileOpenMode::Read);
    MapCellLayers layers = MapBinaryData::Read(source, 1, MapSide, MapSide, 4);
    source.Close();
    const std::filesystem::path path = VeltorBench::TempFolderFor("MapBinary.Save.Ours") / "map.bin";
    for (auto _ : state) {
        // Encoding is repeated on every iteration. The heights go in as a raw pointer, and layers
        // keeps ownership of them throughout the loop.
        std::vector<uint8_t> bytes = MapBinaryData::Write(2, *layers.Tiles, *layers.Resources, layers.Heights.get());
        FileStream out(path, FileOpenMode::Create);
        out.Write(bytes);
        out.Close();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.Bytes().size()));
}
BENCHMARK(BM_MapSave)->Name("MapBinary.Save/Ours")->Unit(benchmark::kMillisecond);

void BM_FwriteSave(benchmark::State& state) {
    const MapFile& file = SharedMapFile();
    const std::filesystem::path path = VeltorBench::TempFolderFor("MapBinary.Save.Reference") / "map.bin";
    // Writes bytes that are already encoded, so the distance to the engine's figure includes the
    // cost of building the map data.
    for (auto _ : state) MapFile::WriteBytes(path, file.Bytes());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.Bytes().size()));
}
BENCHMARK(BM_FwriteSave)->Name("MapBinary.Save/Reference")->Unit(benchmark::kMillisecond);

} // namespace MapBench
