// Text fitted to its widget. Labels: 1000 labels whose text getter answers
// their text fitted to their width (every call a cache hit after the first
// draw), against calling TruncateTextToWidth for each label directly, as a
// label without the cache would on every draw. Wrap: splitting an
// 80-character text into two lines with FitTextToWidth (which measures both
// lines at every split position), against a greedy split over the text's
// prefix widths computed once; both give the same lines.

#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace LabelFittingBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t LabelWidth = 90;
constexpr int32_t WrapWidth = 260;

int32_t AdvanceOf(char c) { return c == ' ' ? 3 : 4 + static_cast<unsigned char>(c) % 5; }

// ASCII text: one advance per byte.
class AdvanceFace final : public LabelFace {
public:
    Int2Pair Measure(std::string_view text) const override {
        int32_t width = 0;
        for (char c : text) width += AdvanceOf(c);
        return {width, 14};
    }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
    int32_t TopOffset() const override { return 0; }
    void DrawPlain(std::string_view, ArgbColor, float, float) const override {}
    void DrawShadowed(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {}
};

class OneFont final : public LabelFonts {
public:
    const LabelFace* Find(std::string_view) const override { return &face; }
    AdvanceFace face;
};

std::string LabelText(int32_t i) { return "Harvester number " + std::to_string(i) + " of the northern base"; }

void BM_LabelsOurs(benchmark::State& state) {
    OneFont fonts;
    LabelFonts::Install(&fonts);
    std::vector<std::shared_ptr<TextLabelControl>> labels;
    for (int32_t i = 0; i < 1000; ++i) {
        auto label = std::make_shared<TextLabelControl>();
        label->FontName = "Regular";
        label->Bounds = IntRect(0, 0, LabelWidth, 20);
        label->TextSource = [text = LabelText(i)]() -> std::optional<std::string> { return text; };
        EnableLabelFitting(*label, false);
        labels.push_back(std::move(label));
    }
    for (auto _ : state)
        for (const auto& label : labels) benchmark::DoNotOptimize(label->TextSource());
    LabelFonts::Install(nullptr);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LabelsOurs)->Name("FittedLabels/Ours");

void BM_LabelsReference(benchmark::State& state) {
    const AdvanceFace face;
    std::vector<std::string> texts;
    for (int32_t i = 0; i < 1000; ++i) texts.push_back(LabelText(i));
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(TruncateTextToWidth(text, LabelWidth, face));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LabelsReference)->Name("FittedLabels/Reference");

const std::string& WrapText() {
    static const std::string text = "The northern harvesters report that the ore fields by the river are nearly empty";
    return text;
}

// The first space at which both lines fit, from prefix widths; the text is
// ASCII with single spaces.
std::string GreedySplit(const std::string& text, std::vector<int32_t>& sums) {
    sums.assign(1, 0);
    for (char c : text) sums.push_back(sums.back() + AdvanceOf(c));
    const int32_t total = sums.back();
    if (total <= WrapWidth) return text;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != ' ') continue;
        if (sums[i] <= WrapWidth && total - sums[i + 1] <= WrapWidth)
            return text.substr(0, i) + '\n' + text.substr(i + 1);
    }
    return text;
}

void BM_WrapOurs(benchmark::State& state) {
    const AdvanceFace face;
    std::vector<int32_t> sums;
    if (FitTextToWidth(WrapText(), WrapWidth, &face, true) != GreedySplit(WrapText(), sums)) {
        state.SkipWithError("the split and the greedy split disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(FitTextToWidth(WrapText(), WrapWidth, &face, true));
}
BENCHMARK(BM_WrapOurs)->Name("TwoLineWrap/Ours");

void BM_WrapReference(benchmark::State& state) {
    std::vector<int32_t> sums;
    for (auto _ : state) benchmark::DoNotOptimize(GreedySplit(WrapText(), sums));
}
BENCHMARK(BM_WrapReference)->Name("TwoLineWrap/Reference");

} // namespace LabelFittingBench
