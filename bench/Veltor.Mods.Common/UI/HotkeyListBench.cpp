// The hotkeys settings page rebuilding its list for a one-letter search:
// 400 bindings in 12 groups of two types each, every row cloned from its
// template with its label, key button and callbacks. Against the real
// alternative of a plain list: a filter of the same bindings (folded
// description, type overlap) and a stable sort of each group's matches,
// then every row built eagerly from the same templates (a header per group
// with its name, a row per binding with its description and key text and a
// click action on its button).

#include "Veltor.Game/Application/KeyBindings/KeyBindingDefinition.h"
#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/HotkeySettingsPanel.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "SevenPixelFonts.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Widgets/WidgetParts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace HotkeyListBench {

using namespace Veltor;
using namespace Veltor::Common;
using P = HotkeySettingsPanel;

// With 24 types, types 0 to 15 get 17 bindings each and the others 16, so groups 0 to 7 hold 34
// bindings and groups 8 to 11 hold 32.
constexpr int32_t Bindings = 400;
constexpr int32_t Groups = 12;
constexpr const char* Search = "e";

// Answers each lookup as a missing file, by exception from Open and by false from the other two,
// so the localization starts without any text files.
class HotkeyNoFiles final : public ReadOnlyFileSystem {
public:
    std::unique_ptr<Stream> Open(std::string_view name) const override { throw FileNotFoundError(std::string(name)); }
    bool TryOpen(std::string_view, std::unique_ptr<Stream>&) const override { return false; }
    bool Exists(std::string_view) const override { return false; }
};

// Binding i has type i % 24 (two types per group) and a description of
// words, about half of which hold the letter searched for.
std::string BindingsText() {
    static const char* const words[] = {"move", "attack", "guard", "stop", "scatter", "deploy", "cycle", "jump"};
    std::string text;
    for (int32_t i = 0; i < Bindings; ++i) {
        // The keys go round F1 to F12, so bindings share keys: 0, 12 and 24 are all on F1.
        text += "Binding" + std::to_string(i) + ": F" + std::to_string(1 + i % 12) + "\n";
        // Binding 13 becomes "deploy attack 13". Four of the eight words hold an "e" and either
        // word may supply it, so 300 of the 400 descriptions match the search.
        text += "\tDescription: " + std::string(words[i % 8]) + " " + std::string(words[(i / 8) % 8]) + " " +
                std::to_string(i) + "\n";
        // The type decides the group: binding 13 has Type13, which GroupArguments lists in group
        // 13 / 2 = 6.
        text += "\tCategories: Type" + std::to_string(i % (2 * Groups)) + "\n";
        text += "\tContexts: World\n";
    }
    return text;
}

// Builds in memory the settings tree the panel takes: under the groups key a node per group, each
// with one types entry holding a comma-separated pair. Group 3 reads "Type6, Type7", which has to
// agree with the types BindingsText writes.
std::shared_ptr<const WidgetLogicSettings> GroupArguments() {
    std::vector<TextEntry> groups;
    for (int32_t g = 0; g < Groups; ++g) {
        std::vector<TextEntry> types;
        types.emplace_back(SharedText(std::string(P::TypesKey)),
                           SharedText("Type" + std::to_string(2 * g) + ", Type" + std::to_string(2 * g + 1)),
                           SharedText());
        groups.emplace_back(SharedText("group-" + std::to_string(g)), TextNode(SharedText(), std::move(types)),
                            SharedText());
    }
    auto arguments = std::make_shared<WidgetLogicSettings>();
    arguments->Set(std::string(P::GroupsKey), TextNode(SharedText(), std::move(groups)));
    return arguments;
}

// Returns the new widget, so a caller can go on to hang further parts under it.
template <class T>
std::shared_ptr<T> Part(WidgetNode& parent, std::string_view id, IntRect bounds) {
    return Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
}

// Sets up process-wide state (label fonts, localization, widget root) along with its own registry.
// The destructor clears the root and the fonts, so two of these must not be alive at once.
struct HotkeyBench {
    HotkeyBench() {
        LabelFonts::Install(&fonts);
        Localization::Shared().Initialize("en", {}, HotkeyNoFiles());
        // Starts from an empty root, whatever ran earlier in the process.
        WidgetRoot::Instance().Reset();
        // The package has to be mounted before the registry is made, because the registry is
        // handed the file system and the name of the file in it.
        fileSystem.Mount(Veltor::Testing::Package("keys", {{"keys.yaml", BindingsText()}}));
        const std::vector<std::string> files = {"keys.yaml"};
        registry = std::make_unique<KeyBindingRegistry>(fileSystem, nullptr, files);
    }
    // Runs while the members still exist: widgets leave the root first, then the fonts pointer is
    // withdrawn before the fonts object goes.
    ~HotkeyBench() {
        WidgetRoot::Instance().Reset();
        LabelFonts::Install(nullptr);
    }

    // Lays out the page with the ids the panel class names. The header and row templates sit
    // inside the list itself, as children to be cloned. The caller has to take the page off the
    // root again.
    std::shared_ptr<ContainerWidget> MakePage() {
        auto page = std::make_shared<ContainerWidget>();
        page->Bounds = IntRect(0, 0, 600, 400);
        auto list = Part<ScrollAreaControl>(*page, P::ListId, {0, 0, 300, 400});
        auto header = Part<ContainerWidget>(*list, P::HeaderTemplateId, {0, 0, 280, 20});
        Part<TextLabelControl>(*header, P::HeaderLabelId, {0, 0, 280, 20});
        auto row = Part<ContainerWidget>(*list, P::RowTemplateId, {0, 0, 280, 20});
        Part<TextLabelControl>(*row, P::RowLabelId, {0, 0, 160, 20});
        Part<ClickableControl>(*row, P::RowKeyButtonId, {160, 0, 120, 20});
        Part<ContainerWidget>(*page, P::NoMatchId, {});
        Part<ContainerWidget>(*page, P::SomeMatchId, {});
        Part<TextInputControl>(*page, P::SearchId, {310, 0, 200, 20});
        for (std::string_view id : {P::SelectionLabelId, P::ConflictLabelId, P::DefaultLabelId, P::ReadOnlyLabelId})
            Part<TextLabelControl>(*page, id, {310, 30, 200, 20});
        Part<KeyBindingEntryControl>(*page, P::CaptureId, {310, 60, 120, 20});
        for (std::string_view id : {P::ResetButtonId, P::ClearButtonId, P::TakeOverButtonId})
            Part<ClickableControl>(*page, id, {440, 60, 40, 20});
        WidgetRoot::Instance().Root().AddChild(page);
        return page;
    }

    Veltor::Bench::SevenPixelFonts fonts;
    ContentFileSystem fileSystem{"bench", nullptr, {}};
    // Held by pointer because it can be made only in the constructor's body, after the mount.
    std::unique_ptr<KeyBindingRegistry> registry;
};

void BM_HotkeyListOurs(benchmark::State& state) {
    HotkeyBench bench;
    std::shared_ptr<ContainerWidget> page = bench.MakePage();
    std::function<bool()> leave;
    // The panel does not open a window itself: it calls this function, which runs the given init
    // on the page made above and keeps the function that init returns. Page and leave are captured
    // by reference, so they are declared before the panel and outlive it.
    P panel([&](const std::string&, const std::string&, auto init, auto) { leave = init(*page); }, "HOTKEYS", "hotkeys",
            *bench.registry, GroupArguments());
    // Set before timing, so that each rebuild filters by the same letter.
    page->GetById<TextInputControl>(P::SearchId)->SetText(Search);
    for (auto _ : state) {
        panel.RebuildList();
        benchmark::DoNotOptimize(page->GetById<ScrollAreaControl>(P::ListId)->Children().size());
    }
    // Counts the bindings looked through, not the rows shown; the reference counts the same way,
    // which keeps the rates comparable.
    state.SetItemsProcessed(state.iterations() * Bindings);
    // The page goes off the root while the fonts and registry in bench are still there.
    WidgetRoot::Instance().Root().RemoveChild(page.get());
}
BENCHMARK(BM_HotkeyListOurs)->Name("HotkeyList/Ours")->Unit(benchmark::kMicrosecond);

void BM_HotkeyListReference(benchmark::State& state) {
    HotkeyBench bench;
    std::vector<std::set<std::string>> groups;
    // The same pairs of types as in GroupArguments, here as sets for the overlap test.
    for (int32_t g = 0; g < Groups; ++g)
        groups.push_back({"Type" + std::to_string(2 * g), "Type" + std::to_string(2 * g + 1)});
    // These point to definitions of the bench's registry, so bench has to outlive them. The
    // pointers are gathered once, outside the timing.
    const std::vector<const KeyBindingDefinition*> definitions = bench.registry->Definitions();
    const std::string search = FoldCaseInvariant(Search);
    std::vector<std::pair<std::string, const KeyBindingDefinition*>> shown;
    const auto list = std::make_shared<ContainerWidget>();
    auto header = Part<ContainerWidget>(*list, P::HeaderTemplateId, {0, 0, 280, 20});
    Part<TextLabelControl>(*header, P::HeaderLabelId, {0, 0, 280, 20});
    auto row = Part<ContainerWidget>(*list, P::RowTemplateId, {0, 0, 280, 20});
    Part<TextLabelControl>(*row, P::RowLabelId, {0, 0, 160, 20});
    Part<ClickableControl>(*row, P::RowKeyButtonId, {160, 0, 120, 20});
    // Cloned before the loop, since RemoveChildren below empties the list, templates included.
    const std::shared_ptr<WidgetNode> headerTemplate = header->Clone(), rowTemplate = row->Clone();
    const KeyBindingDefinition* picked = nullptr;
    for (auto _ : state) {
        // Dropping the previous pass's rows is part of the timed work; without it the list would
        // grow with every iteration.
        list->RemoveChildren();
        std::size_t rows = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::set<std::string>& types = groups[g];
            shown.clear();
            for (const KeyBindingDefinition* definition : definitions) {
                // Runs for every binding in every group, 12 * 400 = 4800 times a pass, because the
                // filter is applied group by group.
                const std::string description = FoldCaseInvariant(LocalizeText(definition->Description()));
                if (description.find(search) == std::string::npos) continue;
                const auto& own = definition->Categories();
                // A binding without types is left out too, as none_of is true for an empty range.
                // That makes reading the first type below valid.
                if (std::none_of(own.begin(), own.end(), [&](const std::string& t) { return types.count(t) != 0; }))
                    continue;
                shown.emplace_back(*own.begin(), definition);
            }
            // Sorts by the first type alone. Stability keeps bindings of one type in the order the
            // registry gave them.
            std::stable_sort(shown.begin(), shown.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            rows += shown.size();
            // A group without matches gets no header either.
            if (shown.empty()) continue;
            std::shared_ptr<WidgetNode> madeHeader = headerTemplate->Clone();
            // The closure owns its copy of the text, so the label does not depend on the loop's
            // variables once the pass is over.
            madeHeader->GetById<TextLabelControl>(P::HeaderLabelId)->TextSource =
                [text = "group-" + std::to_string(g)]() -> std::optional<std::string> { return text; };
            list->AddChild(std::move(madeHeader));
            for (const auto& [type, definition] : shown) {
                std::shared_ptr<WidgetNode> made = rowTemplate->Clone();
                made->Id = definition->Name();
                made->GetById<TextLabelControl>(P::RowLabelId)->TextSource =
                    [text = LocalizeText(definition->Description())]() -> std::optional<std::string> { return text; };
                auto* button = made->GetById<ClickableControl>(P::RowKeyButtonId);
                button->LabelTextSource =
                    [text = P::KeyText(definition->DefaultChord())]() -> std::optional<std::string> { return text; };
                // The init capture is needed because a lambda cannot capture a structured binding
                // directly before C++20. Nothing clicks the rows, but each one bears the cost of
                // its callback.
                button->SetClickAction([&picked, chosen = definition] { picked = chosen; });
                list->AddChild(std::move(made));
            }
        }
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(list->Children().size());
    }
    benchmark::DoNotOptimize(picked);
    state.SetItemsProcessed(state.iterations() * Bindings);
}
BENCHMARK(BM_HotkeyListReference)->Name("HotkeyList/Reference")->Unit(benchmark::kMicrosecond);

} // namespace HotkeyListBench
