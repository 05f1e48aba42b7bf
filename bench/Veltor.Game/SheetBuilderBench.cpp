// Packing 100 000 rectangles of 4 to 35 pixels a side: the sheet builder's
// shelves (constant work per rectangle, new sheets as they fill) against
// stb_rect_pack's skyline packer on one sheet large enough for all of them.

#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"

#include <benchmark/benchmark.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#undef STB_RECT_PACK_IMPLEMENTATION

#include <cstdint>
#include <vector>

namespace SheetBuilderBench {

// Times packing the same list of rectangles into sheets in two ways. Sizes() builds the list once
// from a fixed seed, and both benchmarks read it by reference, so they pack equal sizes in equal
// order. Every iteration starts from empty sheets.
constexpr int RectangleCount = 100000;
constexpr int SheetEdge = 8192;

const std::vector<Veltor::Int2Pair>& Sizes() {
    static const std::vector<Veltor::Int2Pair> sizes = [] {
        std::vector<Veltor::Int2Pair> s;
        uint32_t seed = 7;
        for (int i = 0; i < RectangleCount; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The two sides come from different bits of one seed value. The first step gives
            // 3429651764, whose shifted values leave 12 and 21 modulo 32, so the first rectangle
            // is 16 by 25.
            s.emplace_back(4 + static_cast<int32_t>((seed >> 16) % 32), 4 + static_cast<int32_t>((seed >> 8) % 32));
        }
        return s;
    }();
    return sizes;
}

void BM_AllocateOurs(benchmark::State& state) {
    for (auto _ : state) {
        auto builder = Veltor::SheetBuilder::CreateWithSize(4, SheetEdge, 1);
        for (Veltor::Int2Pair size : Sizes()) benchmark::DoNotOptimize(builder->Allocate(size, 1.0f));
    }
    state.SetItemsProcessed(state.iterations() * RectangleCount);
}

void BM_AllocateStb(benchmark::State& state) {
    std::vector<stbrp_rect> rects(RectangleCount);
    std::vector<stbrp_node> nodes(SheetEdge);
    for (auto _ : state) {
        for (int i = 0; i < RectangleCount; ++i) {
            rects[i].id = i;
            // Each side is packed one pixel larger, so a 16 by 25 rectangle takes 17 by 26.
            rects[i].w = Sizes()[i].X + 1;
            rects[i].h = Sizes()[i].Y + 1;
        }
        stbrp_context context;
        // With as many nodes as the sheet is wide, the packer need not round widths up to save
        // nodes.
        stbrp_init_target(&context, SheetEdge, SheetEdge, nodes.data(), static_cast<int>(nodes.size()));
        benchmark::DoNotOptimize(stbrp_pack_rects(&context, rects.data(), RectangleCount));
    }
    state.SetItemsProcessed(state.iterations() * RectangleCount);
}

BENCHMARK(BM_AllocateOurs)->Name("SheetAllocate.100k/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocateStb)->Name("SheetAllocate.100k/Reference")->Unit(benchmark::kMillisecond);

} // namespace SheetBuilderBench
