// Rules sequences and fitted label texts. Shuffle: the lazy shuffle of
// 100 000 cells taken to its end, against an in-place swap loop over a copy
// with the same draws from a generator of the same seed. Fitting: 1 000
// labels fitted into two lines of 120 pixels, against one truncation of
// each text to the same width.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ShuffleAndFitBench {

using namespace Veltor;
using namespace Veltor::Common;

// The shuffle pair sums the integers below ShuffledCount in shuffled order, and the fitting pair
// runs the label texts through two text functions. Both inputs are built on first use and then
// shared unchanged. Each shuffle iteration seeds its generator anew, so it repeats the same draws,
// while FixedAdvanceFace replaces font measuring with simple arithmetic.
constexpr int32_t ShuffledCount = 100000;
// At six pixels a character this is 20 characters to a line.
constexpr int32_t FitWidth = 120;

const std::vector<int32_t>& ShuffleSource() {
    static const std::vector<int32_t> source = [] {
        std::vector<int32_t> made(ShuffledCount);
        for (int32_t i = 0; i < ShuffledCount; ++i) made[static_cast<std::size_t>(i)] = i;
        return made;
    }();
    return source;
}

void BM_ShuffleOurs(benchmark::State& state) {
    for (auto _ : state) {
        MtRandom random(7);
        // The values add up to 4 999 950 000, which is more than 32 bits can hold.
        int64_t sum = 0;
        for (int32_t v : ShuffleSequence(ShuffleSource(), random)) sum += v;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ShuffleOurs)->Name("LazyShuffle/Ours");

void BM_ShuffleReference(benchmark::State& state) {
    for (auto _ : state) {
        MtRandom random(7);
        // The swaps need a copy of their own, because the source is shared by all iterations.
        std::vector<int32_t> copy = ShuffleSource();
        const int32_t n = static_cast<int32_t>(copy.size());
        int64_t sum = 0;
        for (int32_t i = 0; i < n - 1; ++i) {
            // Draws from the slots not yet settled, slot i included: with n = 4 and i = 1, Next(3)
            // picks one of slots 1 to 3. Slot i is final after the swap and can be summed at once.
            std::swap(copy[static_cast<std::size_t>(i)], copy[static_cast<std::size_t>(i + random.Next(n - i))]);
            sum += copy[static_cast<std::size_t>(i)];
        }
        // The last slot has no other candidate left, so it is added without a draw.
        sum += copy.back();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ShuffleReference)->Name("LazyShuffle/Reference");

// ASCII text, six pixels a character; lines are 14 high.
class FixedAdvanceFace final : public TextFace {
public:
    // The width is that of the widest line, and a newline adds height but no width: "ab\nabc"
    // measures 18 by 28. Empty text is 0 wide and still one line high.
    Int2Pair Measure(std::string_view text) const override {
        int32_t widest = 0, line = 0, lines = 1;
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                line = 0;
                continue;
            }
            line += 6;
            if (line > widest) widest = line;
        }
        return {widest, lines * 14};
    }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

const std::vector<std::string>& LabelTexts() {
    static const std::vector<std::string> texts = [] {
        static constexpr const char* words[] = {"Harvest", "the", "northern", "field", "before", "the", "storm"};
        std::vector<std::string> made;
        for (int32_t i = 0; i < 1000; ++i) {
            std::string text;
            // Texts have 3 to 7 words. Text 0, "Harvest the northern", is 20 characters and fills
            // one line exactly; text 4 has 43 characters, 258 pixels, more than two full lines
            // hold.
            for (int32_t w = 0; w < 3 + i % 5; ++w) {
                if (w > 0) text += ' ';
                text += words[(i + w) % 7];
            }
            made.push_back(std::move(text));
        }
        return made;
    }();
    return texts;
}

void BM_FitOurs(benchmark::State& state) {
    const FixedAdvanceFace face;
    for (auto _ : state)
        for (const std::string& text : LabelTexts())
            benchmark::DoNotOptimize(FitTextToWidth(text, FitWidth, &face, true));
}
BENCHMARK(BM_FitOurs)->Name("TwoLineLabelFit/Ours");

void BM_FitReference(benchmark::State& state) {
    const FixedAdvanceFace face;
    for (auto _ : state)
        for (const std::string& text : LabelTexts())
            benchmark::DoNotOptimize(TruncateTextToWidth(text, FitWidth, face));
}
BENCHMARK(BM_FitReference)->Name("TwoLineLabelFit/Reference");

} // namespace ShuffleAndFitBench
