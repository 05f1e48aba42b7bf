// The controls' text fitting and panels. Text: wrapping and truncating 1000
// chat lines (to 180 and 120 pixels) with a face that sums cached advances
// on every measurement, against one pass over each line's prefix sums of
// the same advances; both give the same texts. Panels: 200 nine-part panels
// of 60 x 24 a frame through DrawNinePartPanel, against their 9 x 200
// sprites drawn directly at positions worked out beforehand.

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "SummingUiTarget.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ControlTextBench {

using namespace Veltor;
using namespace Veltor::Common;

// Both sides of the fitting comparison read these widths, and the equality check in BM_FitOurs
// holds them to the same limits.
constexpr int32_t WrapWidth = 180;
constexpr int32_t TruncateWidth = 120;

// One advance for each byte value: 4 to 8 by the remainder of the code, with the space narrowed to
// 3. For 'a', code 97, the remainder is 2 and the advance 6.
struct Advances {
    std::array<int32_t, 256> Of{};
    Advances() {
        for (int32_t c = 0; c < 256; ++c) Of[static_cast<std::size_t>(c)] = 4 + c % 5;
        Of[' '] = 3;
    }
};
// Built on the first call and then shared by the face and the prefix sums, so both sides measure
// with the same numbers.
const Advances& CachedAdvances() {
    static const Advances advances;
    return advances;
}

// ASCII text: one advance per byte; lines are 14 high.
class AdvanceFace final : public TextFace {
public:
    // Gives the width of the widest line and 14 of height per line. "we\nok" has lines of 8 + 5
    // and 5 + 6, so it measures 13 by 28; an empty text still counts as one line, 0 by 14.
    Int2Pair Measure(std::string_view text) const override {
        int32_t widest = 0, line = 0, lines = 1;
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                line = 0;
                continue;
            }
            // The cast matters where char is signed: a byte above 127 would otherwise become a
            // negative index.
            line += CachedAdvances().Of[static_cast<unsigned char>(c)];
            if (line > widest) widest = line;
        }
        return {widest, lines * 14};
    }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

// The seed is fixed and the list is made once, so every run and both benchmarks fit the same 1000
// lines.
const std::vector<std::string>& ChatLines() {
    static const std::vector<std::string> lines = [] {
        static constexpr const char* words[] = {"attack",     "the", "north",    "base", "now",   "we", "need", "more",
                                                "harvesters", "ok",  "incoming", "air",  "units", "gg", "wp"};
        std::vector<std::string> made;
        uint32_t seed = 12345;
        for (int32_t i = 0; i < 1000; ++i) {
            std::string line;
            // From 2 to 15 words, taken from the seed the previous line left behind. The first
            // line has 2 + 12345 % 14 = 13 words.
            const int32_t count = 2 + static_cast<int32_t>(seed % 14);
            for (int32_t w = 0; w < count; ++w) {
                // The unsigned product wraps modulo 2^32 by definition. The word is picked from
                // the upper half because the low bits of such a generator repeat after short
                // periods.
                seed = seed * 1103515245u + 12345u;
                if (w > 0) line += ' ';
                line += words[(seed >> 16) % 15];
            }
            made.push_back(std::move(line));
        }
        return made;
    }();
    return lines;
}

// The same wrap and truncation from one pass of prefix sums per line.
std::string WrapByPrefixSums(const std::string& line, std::vector<int32_t>& sums) {
    // sums[i] is the width of the first i bytes, so any stretch is one subtraction. "we ok" gives
    // 0, 8, 13, 16, 21, 27. The caller's vector is refilled here and stays valid for this line
    // until the next call; TruncateByPrefixSums relies on that.
    sums.assign(1, 0);
    for (char c : line) sums.push_back(sums.back() + CachedAdvances().Of[static_cast<unsigned char>(c)]);
    std::string wrapped;
    std::size_t start = 0;
    // Each turn cuts one line off the front, until the rest from start on fits.
    while (sums[line.size()] - sums[start] > WrapWidth) {
        std::size_t fitting = 0;
        // Remembers the position after the last space whose preceding text fits. The space itself
        // may stick out, as it is dropped at the break. Since a found position is at least 1, 0
        // can stand for none.
        for (std::size_t i = start; i < line.size() && sums[i] - sums[start] <= WrapWidth; ++i)
            if (line[i] == ' ') fitting = i + 1;
        // A first word wider than the limit offers no break, so the rest stays on one line.
        // Without this exit start would not advance and the loop would not end.
        if (fitting == 0) break;
        // Copies up to, but not including, the space, which the line break then replaces.
        wrapped.append(line, start, fitting - 1 - start);
        wrapped += '\n';
        start = fitting;
    }
    wrapped.append(line, start, std::string::npos);
    return wrapped;
}

// The sums must be those of this same line, as WrapByPrefixSums leaves them; the function does not
// compute them itself.
std::string TruncateByPrefixSums(const std::string& line, const std::vector<int32_t>& sums) {
    // Lines under four bytes come back whole even when too wide, which also keeps size() - 4 below
    // from wrapping round.
    if (sums[line.size()] <= TruncateWidth || line.size() < 4) return line;
    int32_t ellipsis = 0;
    for (char c : TruncationEllipsis) ellipsis += CachedAdvances().Of[static_cast<unsigned char>(c)];
    // Each pass keeps one character less; the ellipsis alone ends it.
    std::size_t keep = line.size() - 4;
    while (keep > 0 && sums[keep] + ellipsis > TruncateWidth) --keep;
    // When not even one character fits beside the ellipsis, keep has reached 0 and the ellipsis
    // stands alone.
    return line.substr(0, keep) + std::string(TruncationEllipsis);
}

void BM_FitOurs(benchmark::State& state) {
    const AdvanceFace face;
    std::vector<int32_t> sums;
    for (const std::string& line : ChatLines()) {
        // The wrap has to run first, because it fills the sums that the truncation in the
        // condition below reads.
        const std::string reference = WrapByPrefixSums(line, sums);
        if (WrapTextToWidth(line, WrapWidth, face) != reference ||
            TruncateTextToWidth(line, TruncateWidth, face) != TruncateByPrefixSums(line, sums)) {
            // Returning before the timed loop means that no time is reported for two sides that do
            // different work.
            state.SkipWithError("the helpers and the prefix sums disagree");
            return;
        }
    }
    for (auto _ : state)
        for (const std::string& line : ChatLines()) {
            benchmark::DoNotOptimize(WrapTextToWidth(line, WrapWidth, face));
            benchmark::DoNotOptimize(TruncateTextToWidth(line, TruncateWidth, face));
        }
    // An item is one chat line, wrapped and truncated.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ChatLines().size()));
}
BENCHMARK(BM_FitOurs)->Name("ChatLineFitting/Ours");

// One set of sums serves both the wrap and the truncation of a line, and the vector keeps its
// capacity from line to line.
void BM_FitReference(benchmark::State& state) {
    std::vector<int32_t> sums;
    for (auto _ : state)
        for (const std::string& line : ChatLines()) {
            benchmark::DoNotOptimize(WrapByPrefixSums(line, sums));
            benchmark::DoNotOptimize(TruncateByPrefixSums(line, sums));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ChatLines().size()));
}
BENCHMARK(BM_FitReference)->Name("ChatLineFitting/Reference");

struct Panels {
    std::shared_ptr<Sheet> sheet = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(64, 64));
    std::vector<std::shared_ptr<const SpriteFrame>> parts;
    std::vector<IntRect> rects;
    Panels() {
        // Sizes run row by row from the top left, so index 4 is the centre and 0, 2, 6 and 8 are
        // the corners.
        const Int2Pair sizes[9] = {{4, 4}, {56, 4}, {4, 4}, {4, 16}, {56, 16}, {4, 16}, {4, 4}, {56, 4}, {4, 4}};
        for (int32_t i = 0; i < 9; ++i)
            parts.push_back(std::make_shared<const SpriteFrame>(
                SpriteFrame::CreateDefaultOffset(sheet, {0, 0}, sizes[i], SpriteFrame::FullColourChannel, 1.0f)));
        // Ten panels to a row and 20 rows, with gaps of 10 and 6 between them. Panel 37 lies at x
        // = 7 * 70 = 490 and y = 3 * 30 = 90.
        for (int32_t i = 0; i < 200; ++i) rects.emplace_back(i % 10 * 70, i / 10 * 30, 60, 24);
    }
};

void BM_PanelsOurs(benchmark::State& state) {
    Panels panels;
    Veltor::Bench::SummingUiTarget target;
    // DrawNinePartPanel is given no target, so the one to draw to is installed here. It is a local
    // object, which is why it is taken out again before the function ends.
    UiDrawTarget::Install(&target);
    for (auto _ : state)
        for (const IntRect& rect : panels.rects) DrawNinePartPanel(rect, panels.parts);
    UiDrawTarget::Install(nullptr);
    // Reading the sum keeps the compiler from dropping the drawing as work without a result.
    benchmark::DoNotOptimize(target.sum);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PanelsOurs)->Name("NinePartPanels/Ours");

void BM_PanelsReference(benchmark::State& state) {
    Panels panels;
    Veltor::Bench::SummingUiTarget target;
    // Centre, edges, then corners, each at its place in the panel.
    const Float3Vector offsets[9] = {{4, 4, 0}, {0, 4, 0},  {56, 4, 0}, {4, 0, 0},  {4, 20, 0},
                                     {0, 0, 0}, {56, 0, 0}, {0, 20, 0}, {56, 20, 0}};
    // Maps the drawing order to the part index; offsets is listed in drawing order too, so the two
    // must change together. At i = 4 part 7, the bottom edge, goes to (4, 20).
    const int32_t order[9] = {4, 3, 5, 1, 7, 0, 2, 6, 8};
    for (auto _ : state)
        for (const IntRect& rect : panels.rects) {
            const Float3Vector at(static_cast<float>(rect.X), static_cast<float>(rect.Y), 0);
            for (int32_t i = 0; i < 9; ++i)
                target.DrawSprite(*panels.parts[static_cast<std::size_t>(order[i])], at + offsets[i], {1, 1, 1});
        }
    benchmark::DoNotOptimize(target.sum);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PanelsReference)->Name("NinePartPanels/Reference");

} // namespace ControlTextBench
