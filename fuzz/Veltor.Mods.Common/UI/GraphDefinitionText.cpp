// Arbitrary bytes as data-tree text of a line graph ("LineGraph") and a
// progress bar ("ProgressBar"), then, after a zero byte, bytes for their
// sizes, series values and percentages. The text loads or is refused with
// the data-tree errors; a loaded graph is initialised or refused with a
// ContentError (its counts and format texts), and once it stands it draws
// for any size and values, as the bar does for any size, percentage and
// number of ticks, without another error.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/LineGraphControl.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "bench/NullDrawTarget.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Every character 7 pixels wide, lines 12 high.
class GraphFuzzFace final : public LabelFace {
public:
    Int2Pair Measure(std::string_view text) const override {
        return {static_cast<int32_t>(std::min<std::size_t>(text.size(), 100000)) * 7, 12};
    }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
    int32_t TopOffset() const override { return 2; }
    void DrawPlain(std::string_view, ArgbColor, float, float) const override {}
    void DrawShadowed(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {}
    void DrawRotatedWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float,
                                 float) const override {}
};

// Knows every font name.
class GraphFuzzFonts final : public LabelFonts {
public:
    const LabelFace* Find(std::string_view) const override { return &face_; }

private:
    GraphFuzzFace face_;
};

int32_t GraphFuzzSize(Fuzzing::ByteReader& in) { return static_cast<int16_t>((in.Byte() << 8) | in.Byte()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string text(Fuzzing::TakePart(rest));
    Fuzzing::ByteReader in{reinterpret_cast<const uint8_t*>(rest.data()), rest.size()};

    static Bench::NullDrawTarget target;
    static GraphFuzzFonts fonts;
    UiDrawTarget::Install(&target);
    LabelFonts::Install(&fonts);
    auto graph = std::make_shared<LineGraphControl>();
    auto bar = std::make_shared<ProgressBarControl>();
    bool graphLoaded = false, barLoaded = false;
    const bool parsed = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            if (entry.Key().View() == "LineGraph") {
                TypedObjectLoader::LoadFieldsFromTextNode(*graph, entry.Node());
                graphLoaded = true;
            }
            if (entry.Key().View() == "ProgressBar") {
                TypedObjectLoader::LoadFieldsFromTextNode(*bar, entry.Node());
                barLoaded = true;
            }
        }
    });
    if (parsed && graphLoaded) {
        WidgetArgs args;
        if (Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { graph->Initialize(args); })) {
            graph->Bounds = IntRect(GraphFuzzSize(in), GraphFuzzSize(in), GraphFuzzSize(in), GraphFuzzSize(in));
            std::vector<LineGraphSeries> series;
            for (int32_t s = in.Byte() % 4; s > 0; --s) {
                std::vector<float> values;
                for (int32_t v = in.Byte() % 40; v > 0; --v) values.push_back(static_cast<float>(in.Int32()) / 7.0f);
                series.emplace_back(std::string(in.Byte() % 5, 'n'), std::move(values), ArgbColor(in.Int32()));
            }
            graph->GetSeries = [&series] { return series; };
            graph->DrawPassA();
        }
    }
    if (parsed && barLoaded) {
        bar->Bounds = IntRect(GraphFuzzSize(in), GraphFuzzSize(in), GraphFuzzSize(in), GraphFuzzSize(in));
        bar->Percentage = in.Int32();
        for (int32_t t = in.Byte(); t > 0; --t) {
            bar->Indeterminate = (in.Byte() & 1) != 0;
            bar->Tick();
            Fuzzing::Check(bar->SlidePosition() >= 0.0f && bar->SlidePosition() <= 1.0f);
        }
        bar->DrawPassA();
    }
    LabelFonts::Install(nullptr);
    UiDrawTarget::Install(nullptr);
    return 0;
}
