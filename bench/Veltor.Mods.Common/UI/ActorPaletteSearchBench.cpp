// The map editor's entity palette over 2000 placeable types: one search
// keystroke, which filters the entries (their names and display names,
// case-folded) and rebuilds the rows of what matches. Against the real
// alternative of a plain list: a case-folded substring filter over the
// same names, then a row per match built eagerly from the same template
// (cloned, its preview sized, its tooltip set). Both sides find the same
// types (checked before timing).

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Palettes/ActorPalettePanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorDataConfig.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorPlaceableConfig.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include "TestSupport/Widgets/WidgetParts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ActorPaletteSearchBench {

using namespace Veltor;
using namespace Veltor::Common;

// Sets up an editor palette over generated entity types and times typing into its search field,
// next to a hand-written filter that rebuilds a plain list. Kinds() gives the tool world its types
// and KindName() gives both sides their names, so they search the same set. PaletteBench first
// builds the widget tree and then the palette on top of it, and Type() plays the part of the
// keyboard. CheckSameTypes() runs both filters before the palette is timed and throws if their
// counts differ.
constexpr int32_t TypeCount = 2000;
// The first text matches the names whose number starts with 19: 19 itself, 190 to 199 and 1900 to
// 1999, 111 in all. The second matches 199 and 1990 to 1999, 11 in all. The capital K finds its
// matches only if case is folded.
constexpr std::array<std::string_view, 2> Keystrokes{"Kind19", "kind199"};

// A preview 60 x 40 large that draws nothing.
class StillPreview final : public WidgetNode, public EntityPreviewWidget {
public:
    void SetPreview(const EntityDescriptor&, const TypeIndexedSet&) override {}
    Int2Pair IdealSize() const override { return {60, 40}; }
    // Needed because rows are made by cloning a template that holds this preview.
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StillPreview>("BenchPaletteStillPreview")
                                          .Base<WidgetNode>()
                                          .Interface<EntityPreviewWidget>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::string KindName(int32_t i) { return "kind" + std::to_string(i); }

std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> Kinds() {
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> kinds;
    for (int32_t i = 0; i < TypeCount; ++i) {
        auto data = std::make_shared<MapEditorDataConfig>();
        // Spreads the types over twelve categories, Category0 to Category11. As 2000 = 12 * 166 +
        // 8, the first eight hold 167 types and the others 166.
        data->Categories = std::vector<std::string>{"Category" + std::to_string(i % 12)};
        kinds.push_back({KindName(i), {std::make_shared<MapEditorPlaceableConfig>(), data}});
    }
    return kinds;
}

template <class T>
T& Part(WidgetNode& parent, std::string_view id, IntRect bounds) {
    // The reference does not own the widget, so it is good only while the tree still holds the
    // part.
    return *Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
}

struct PaletteBench {
    PaletteBench() : tw(true, {}, nullptr, "TileSize: 60,30\n", Kinds()) {
        // The world view gets its known id and joins the same tree as the palette's widget before
        // the palette is built.
        tw.view->Id = std::string(EditorWorldViewControl::WidgetId);
        screen->AddChild(tw.view);
        WidgetNode& widget =
            Part<ContainerWidget>(Part<ContainerWidget>(*screen, "outer", {0, 0, 400, 600}), "inner", {0, 0, 400, 600});
        auto& list = Part<ScrollAreaControl>(widget, ActorPalettePanel::ListId, {0, 0, 300, 500});
        list.ItemSpacing = 4;
        // The template row sits in the list under the template's id, with the preview as its
        // child, so it has to be there before the palette is constructed.
        auto& row = Part<ListRowControl>(list, ActorPalettePanel::ItemTemplateId, {0, 0, 80, 60});
        Part<StillPreview>(row, ActorPalettePanel::PreviewId, {4, 4, 60, 40});
        Part<TextInputControl>(widget, EditorToolPanel::SearchFieldId, {0, 500, 200, 20});
        Part<ChoiceButtonControl>(widget, EditorToolPanel::CategoriesButtonId, {0, 520, 200, 20});
        Part<ChoiceButtonControl>(widget, ActorPalettePanel::OwnerButtonId, {0, 540, 200, 20});
        // Built last, when the list, the search field and both buttons exist under the ids that
        // the panel classes declare.
        palette = std::make_unique<ActorPalettePanel>(widget, nullptr, tw.w.World(), *tw.w.renderer);
        for (int32_t i = 0; i < TypeCount; ++i) names.push_back(KindName(i));
    }

    void Type(std::string_view text) {
        // The text goes in first, because the edit callback takes no argument and has to find the
        // new text in the field.
        palette->SearchField().SetText(std::string(text));
        palette->SearchField().OnTextEdited();
    }

    // Members are destroyed in reverse order, so the palette goes before the screen and the world
    // it was built on. Keep it declared after them.
    Veltor::Common::Testing::EditorToolWorld tw;
    std::shared_ptr<ContainerWidget> screen = std::make_shared<ContainerWidget>();
    std::unique_ptr<ActorPalettePanel> palette;
    std::vector<std::string> names;
};

std::vector<const std::string*> PlainFilter(const std::vector<std::string>& names, std::string_view text) {
    // The search text is folded once, the names again on each call. An empty text is found at
    // position 0 of any name, so it would match all of them.
    const std::string filter = FoldCaseInvariant(text);
    std::vector<const std::string*> found;
    for (const std::string& name : names)
        if (FoldCaseInvariant(name).find(filter) != std::string::npos) found.push_back(&name);
    return found;
}

void CheckSameTypes(PaletteBench& bench) {
    for (std::string_view text : Keystrokes) {
        bench.Type(text);
        // Counts the rows in the list after the keystroke, 111 for the first text and 11 for the
        // second. The check ends on the second text, so the first timed keystroke changes the
        // filter.
        const std::size_t rows = bench.palette->ItemList().Children().size();
        if (rows != PlainFilter(bench.names, text).size())
            throw InvalidOperationError("The palette and the plain filter disagree.");
    }
}

void BM_PaletteKeystroke(benchmark::State& state) {
    PaletteBench bench;
    CheckSameTypes(bench);
    std::size_t next = 0;
    for (auto _ : state) {
        // The two texts take turns, so no keystroke repeats the one before it and the rows have to
        // change each time.
        bench.Type(Keystrokes[next++ % Keystrokes.size()]);
        benchmark::DoNotOptimize(bench.palette->ItemList().Children().size());
    }
}
BENCHMARK(BM_PaletteKeystroke)->Name("ActorPaletteSearch.Keystroke2000/Ours")->Unit(benchmark::kMicrosecond);

void BM_PlainFilter(benchmark::State& state) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < TypeCount; ++i) names.push_back(KindName(i));
    const auto list = std::make_shared<ContainerWidget>();
    WidgetNode& row = Part<ListRowControl>(*list, ActorPalettePanel::ItemTemplateId, {0, 0, 80, 60});
    Part<StillPreview>(row, ActorPalettePanel::PreviewId, {4, 4, 60, 40});
    // The template is a clone held outside the list, because the loop empties the list, and the
    // row it was cloned from goes with the rest.
    const std::shared_ptr<WidgetNode> rowTemplate = row.Clone();
    std::size_t next = 0;
    for (auto _ : state) {
        auto found = PlainFilter(names, Keystrokes[next++ % Keystrokes.size()]);
        list->RemoveChildren();
        for (const std::string* name : found) {
            std::shared_ptr<WidgetNode> made = rowTemplate->Clone();
            WidgetNode& preview = *made->GetById(ActorPalettePanel::PreviewId);
            const Int2Pair ideal = dynamic_cast<StillPreview&>(preview).IdealSize();
            preview.Bounds.Width = ideal.X;
            preview.Bounds.Height = ideal.Y;
            // The preview's offset is used as a margin on both sides: 60 + 2 * 4 = 68 wide and 40
            // + 2 * 4 = 48 high, in place of the template's 80 x 60.
            made->Bounds.Width = ideal.X + 2 * preview.Bounds.X;
            made->Bounds.Height = ideal.Y + 2 * preview.Bounds.Y;
            // The lambda keeps its own copy of the name, so the row does not depend on the vector
            // of names.
            dynamic_cast<ListRowControl&>(*made).HintTextSource = [text = *name]() -> std::optional<std::string> {
                return text;
            };
            list->AddChild(std::move(made));
        }
        benchmark::DoNotOptimize(list->Children().size());
    }
}
BENCHMARK(BM_PlainFilter)->Name("ActorPaletteSearch.Keystroke2000/Reference")->Unit(benchmark::kMicrosecond);

} // namespace ActorPaletteSearchBench
