// Free text wrapped into a box: a 2 KiB paragraph through
// TextBoxFitting::WrapTextToLines (300 px wide, tall enough for every line),
// which splits the text into characters and measures each line again as it
// grows, against a greedy word wrap that adds up the advances of each line
// as it goes. The two break at different places (ours between any two
// characters); the ratio shows what measuring through the callback costs.

#include "Veltor.Mods.Common/UI/Layout/TextBoxFitting.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace TextBoxWrapBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t BoxWidth = 300;
constexpr int32_t LineHeight = 14;

int32_t AdvanceOf(char c) { return c == ' ' ? 3 : 4 + static_cast<unsigned char>(c) % 5; }

// ASCII lines: one advance per byte, the widest line counts.
Int2Pair MeasureAdvances(std::string_view text) {
    int32_t widest = 0, line = 0, lines = 1;
    for (char c : text) {
        if (c == '\n') {
            line = 0;
            ++lines;
            continue;
        }
        line += AdvanceOf(c);
        if (line > widest) widest = line;
    }
    return {widest, lines * LineHeight};
}

const std::string& Paragraph() {
    static const std::string text = [] {
        const std::string sentence = "The northern harvesters report that the ore fields by the river are nearly "
                                     "empty, and the convoy waits for an escort before it moves on. ";
        std::string t;
        while (t.size() < 2048) t += sentence;
        t.resize(2048);
        return t;
    }();
    return text;
}

std::vector<std::string> GreedyWordWrap(const std::string& text) {
    std::vector<std::string> lines(1);
    int32_t width = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        int32_t word = 0;
        for (std::size_t i = start; i < end; ++i) word += AdvanceOf(text[i]);
        const int32_t gap = lines.back().empty() ? 0 : AdvanceOf(' ');
        if (width + gap + word > BoxWidth && !lines.back().empty()) {
            lines.emplace_back();
            width = 0;
        } else if (!lines.back().empty()) {
            lines.back() += ' ';
            width += gap;
        }
        lines.back().append(text, start, end - start);
        width += word;
        start = end + 1;
    }
    return lines;
}

void BM_WrapBoxOurs(benchmark::State& state) {
    const TextMeasure measure = MeasureAdvances;
    for (auto _ : state)
        benchmark::DoNotOptimize(TextBoxFitting::WrapTextToLines(Paragraph(), BoxWidth, 1 << 20, measure));
}
BENCHMARK(BM_WrapBoxOurs)->Name("TextBoxWrap/Ours");

void BM_WrapBoxReference(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GreedyWordWrap(Paragraph()));
}
BENCHMARK(BM_WrapBoxReference)->Name("TextBoxWrap/Reference");

} // namespace TextBoxWrapBench
