// The preview cards' pass of one tick on a compact screen that did not
// change (the layout description is built and found equal to the last one)
// against laying the same eight cards out again every tick: the card
// layout, the preview's rebuild and the two strips of cells.

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Palette/CardIconPreview.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZone.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZones.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutRequest.h"
#include "Veltor.Mods.Common/UI/Palette/PreviewCardsPanel.h"

#include "TestSupport/Widgets/WidgetParts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace PreviewCardsBench {

using namespace Veltor;
using namespace Veltor::Common;

// Eight icons placed on the cards at each rebuild.
class BenchPreview final : public WidgetNode, public CardIconPreview {
public:
    // Keeps the callback by moving it in. Nothing is placed here; icons appear only when
    // RebuildPreview next asks the callback for card rectangles.
    void SetCardRectSource(CardRectSource source) override { cards = std::move(source); }
    int32_t PreviewIconCount() const override { return 8; }
    Int2Pair PreviewIconSize() const override { return {64, 48}; }
    int32_t PreviewIconSpacing() const override { return 10; }
    bool PreviewHorizontal() const override { return true; }
    // The icon count is fixed at eight, so there is never a change to report: no handler is kept,
    // and removing one always reports false.
    EventHandlerId AddPreviewChanged(CountChanged) override { return 0; }
    bool RemovePreviewChanged(EventHandlerId) override { return false; }
    // Asks the stored callback for eight card rectangles and centres a 64 by 48 icon on each. A
    // card at (100, 200) sized 72 by 56 gives an icon at (104, 204). The old icons are dropped
    // first, so a missing callback leaves the list empty, and an empty list tells the benchmarks
    // that no layout took place.
    void RebuildPreview() override {
        placed.clear();
        if (!cards) return;
        for (const IntRect& card : cards(8))
            placed.push_back(IntRect(card.X + (card.Width - 64) / 2, card.Y + (card.Height - 48) / 2, 64, 48));
    }
    // The description is built on the first call and held by reference, so later calls return the
    // same object. It names both the widget base and the preview interface.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BenchPreview>("PreviewCardsBenchPreview")
                                          .Base<WidgetNode>()
                                          .Interface<CardIconPreview>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    CardRectSource cards;
    std::vector<IntRect> placed;
};

class BenchCompact final : public CompactLayoutSwitch {
public:
    bool CompactLayoutInUse() const override { return true; }
};

template <class T>
std::shared_ptr<T> CardPart(WidgetNode& parent, std::string_view id, IntRect bounds) {
    return Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
}

// Gives the same 1280 by 720 screen on every call. The panel takes this function as its screen
// source, so the unchanged state that the first benchmark relies on depends on these values
// staying constant.
CurrentScreen CardScreen() { return CurrentScreen{{1280, 720}, DisplayMetrics({1280, 720}, {1280, 720}, {})}; }

// A match screen's side bar with its tabs, menu buttons, mini map and
// status bar, and the preview with its two strips.
struct CardScreenSetup {
    // The compact switch is installed and the shared root emptied before any part is added, so
    // widgets left from an earlier run cannot be found by id. The panel is built last, when the
    // whole tree is there.
    CardScreenSetup() {
        CompactLayoutSwitch::Install(&compact);
        WidgetRoot::Instance().Reset();
        ContainerWidget& root = WidgetRoot::Instance().Root();
        auto bar = CardPart<ContainerWidget>(root, PreviewCardsPanel::SideBarId, {1080, 0, 200, 720});
        // Six rows of 50 with gaps of 10, at 100, 160 and so on to 400. The last ends at 450,
        // above the mini map, which starts at 520.
        for (int32_t i = 0; i < 6; ++i) CardPart<ContainerWidget>(*bar, "row", {0, 100 + 60 * i, 200, 50});
        CardPart<ContainerWidget>(root, PreviewCardsPanel::SideBarTabsId, {1040, 0, 40, 300});
        CardPart<ContainerWidget>(root, PreviewCardsPanel::MenuButtonsId, {0, 0, 200, 40});
        CardPart<ContainerWidget>(root, PreviewCardsPanel::MiniMapId, {1080, 520, 200, 200});
        CardPart<ContainerWidget>(root, PreviewCardsPanel::StatusBarId, {0, 690, 1000, 30});
        // The preview and the strips hang under the setup's own widget, while the bar, tabs,
        // buttons, map and status bar hang under the shared root, because their bounds are looked
        // up by id alone.
        preview = CardPart<BenchPreview>(*widget, PreviewCardsPanel::PreviewId, {});
        for (std::string_view id : {PreviewCardsPanel::StripAId, PreviewCardsPanel::StripBId}) {
            auto strip = CardPart<ContainerWidget>(*widget, id, {0, 0, 1280, 720});
            // The cell is the 64 by 48 icon with a margin of 4 on each side: 64 + 8 = 72 and 48 +
            // 8 = 56, starting at -4.
            CardPart<ContainerWidget>(*strip, PreviewCardsPanel::CellTemplateId, {-4, -4, 72, 56});
        }
        panel = std::make_unique<PreviewCardsPanel>(*widget, &CardScreen);
    }
    // The panel goes first, while the root and the switch it was built with are still in place.
    // The switch must then be uninstalled, because its object is a member and dies right after
    // this body, which would leave the installed pointer dangling.
    ~CardScreenSetup() {
        panel->Dispose();
        panel.reset();
        WidgetRoot::Instance().Reset();
        CompactLayoutSwitch::Install(nullptr);
    }
    BenchCompact compact;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<BenchPreview> preview;
    std::unique_ptr<PreviewCardsPanel> panel;
};

void PreviewCardsTickOurs(benchmark::State& state) {
    CardScreenSetup setup;
    // This first pass does the one real layout before timing starts, so the loop measures only
    // passes over an unchanged screen.
    setup.panel->Tick();
    if (setup.preview->placed.size() != 8) throw std::runtime_error("The cards were not laid out.");
    for (auto _ : state) {
        setup.panel->Tick();
        benchmark::DoNotOptimize(setup.preview->placed.data());
    }
    // The count must still be the 1 from the pass before the loop. A higher number would mean that
    // the timing included layouts.
    if (setup.panel->LayoutCount() != 1) throw std::runtime_error("An unchanged screen was laid out again.");
}

// Calls ApplyLayout directly instead of Tick, so every iteration lays the cards out. The screen
// and the zones are built inside the loop because the pass it is compared with also builds its
// description each tick.
void PreviewCardsTickReference(benchmark::State& state) {
    CardScreenSetup setup;
    for (auto _ : state) {
        const CurrentScreen screen = CardScreen();
        // A widget without bounds still yields a zone, a default one, so each of the four
        // positions below is filled.
        const auto zone = [](const std::optional<IntRect>& bounds) {
            return bounds ? ExclusionZone(*bounds, true) : ExclusionZone();
        };
        const ExclusionZones zones(zone(PreviewCardsPanel::UnionBoundsOfTwo()),
                                   zone(PreviewCardsPanel::VisibleBounds(PreviewCardsPanel::MenuButtonsId)),
                                   zone(PreviewCardsPanel::VisibleBounds(PreviewCardsPanel::MiniMapId)),
                                   zone(PreviewCardsPanel::VisibleBounds(PreviewCardsPanel::StatusBarId)));
        setup.panel->ApplyLayout(LayoutRequest(screen.WindowSize, screen.Geometry, 8, zones));
        benchmark::DoNotOptimize(setup.preview->placed.data());
    }
    // Checked after the loop, since here no layout runs before the timing.
    if (setup.preview->placed.size() != 8) throw std::runtime_error("The cards were not laid out.");
}

BENCHMARK(PreviewCardsTickOurs)->Name("PreviewCardsTick/Ours");
BENCHMARK(PreviewCardsTickReference)->Name("PreviewCardsTick/Reference");

} // namespace PreviewCardsBench
