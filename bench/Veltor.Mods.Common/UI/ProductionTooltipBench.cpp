// The production tooltip's before-draw pass over the same icon, as the host
// runs it every frame: ProductionTooltip/Ours is the pass that finds the
// type, the hotkey and the supply state unchanged and stops;
// ProductionTooltip/Reference makes the same pass lay the tooltip out
// again each time (names, requirements, supply, time, cost, description
// and the layout), as it would without the change test.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/ProductionTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/Production/QueueWorld.h"

#include <benchmark/benchmark.h>

#include "SevenPixelFonts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ProductionTooltipBench {

using namespace Veltor;
using namespace Veltor::Common;

// Holds all that the tooltip pass reads: fonts, texts, a world with one producible type, the label
// and icon widgets, and the hovered icon. The panel keeps references into these members, so the
// scene has to stay where it was built.
struct TooltipScene {
    TooltipScene() {
        // Installs the address of a member for all labels, ahead of the first draw at the end of
        // this constructor, which needs it to lay the text out.
        LabelFonts::Install(&fonts);
        // The texts live in memory, so no disk is read. The requirements line has a placeable,
        // which is filled with the joined names at layout time.
        Veltor::Testing::MemoryFileSystem texts(
            {{"tooltip.ftl", "tank-name = Heavy tank\n"
                             "tank-desc = A heavy tank with a long reach and thick armour, slow to turn.\n"
                             "production-requires = Requires { $prerequisites }\n"}});
        const std::vector<std::string> list = {"tooltip.ftl"};
        Localization::Shared().Initialize("en", list, texts);
        auto name = std::make_shared<ViewerNameComponentConfig>();
        name->Name = "tank-name";
        auto supply = std::make_shared<SupplyContributionComponentConfig>();
        supply->Amount = -40;
        std::shared_ptr<ProducibleConfig> tank = q.Type("tank", 1500, 600, {name, supply});
        // Two plain names and two with a prefix character, so the requirements step meets both
        // forms. The type is completed before the world starts, and its descriptor is looked up
        // only afterwards.
        tank->Prerequisites = {"factory", "radar", "~techlevel.high", "!hidden"};
        tank->Description = "tank-desc";
        q.Start();
        widget->Bounds = {0, 0, 200, 40};
        // The ids are the panel's own constants. All seven labels and three icons must be children
        // of the widget before the panel is built on it.
        for (std::string_view id : {ProductionTooltipPanel::NameLabelId, ProductionTooltipPanel::HotkeyLabelId,
                                    ProductionTooltipPanel::RequiresLabelId, ProductionTooltipPanel::DescriptionLabelId,
                                    ProductionTooltipPanel::CostLabelId, ProductionTooltipPanel::TimeLabelId,
                                    ProductionTooltipPanel::SupplyLabelId}) {
            auto label = std::make_shared<TextLabelControl>();
            label->Id = std::string(id);
            // The label starts with no width, so any width it gets comes from the layout and not
            // from this setup.
            label->Bounds = {4, 4, 0, 10};
            widget->AddChild(label);
        }
        for (std::string_view id : {ProductionTooltipPanel::CostIconId, ProductionTooltipPanel::TimeIconId,
                                    ProductionTooltipPanel::SupplyIconId}) {
            auto icon = std::make_shared<ContainerWidget>();
            icon->Id = std::string(id);
            icon->Bounds = {4, 4, 16, 16};
            widget->AddChild(icon);
        }
        icon.Descriptor = q.w.World().EntityDescriptors()->TryGetValue("tank");
        icon.Hotkey = &hotkey;
        icon.Source = HeldProductionQueue(q.queue);
        // The callback returns the address of the same icon each time, so the hovered icon never
        // changes between draws.
        panel = std::make_unique<ProductionTooltipPanel>(*widget, host, q.owner, [this] { return &icon; });
        // The first draw finds nothing laid out yet and does the full layout, which keeps that
        // cost out of both timed loops.
        host.DrawCallback();
    }
    // The panel is released while the host and widget still exist. The fonts are uninstalled
    // before their member is destroyed, so no later label can reach a dead object.
    ~TooltipScene() {
        panel.reset();
        LabelFonts::Install(nullptr);
    }

    Veltor::Bench::SevenPixelFonts fonts;
    Common::Testing::QueueWorld q;
    TooltipHostControl host;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    // Gives the same chord, T without modifiers, on each call, so the hotkey never counts as a
    // change.
    KeyChordRef hotkey{[] { return KeyChord(Keycode::T, ModifierKeys::None); }};
    IconGridIcon icon;
    std::unique_ptr<ProductionTooltipPanel> panel;
};

void ProductionTooltipOurs(benchmark::State& state) {
    TooltipScene scene;
    // Taken after the constructor's own draw, so that first layout is not held against the loop.
    const int32_t before = scene.panel->Rebuilds();
    for (auto _ : state) {
        scene.host.DrawCallback();
        // The draw returns no value to keep alive, so this makes the compiler treat its memory
        // writes as observed.
        benchmark::ClobberMemory();
    }
    // One extra rebuild is enough to mark the run as failed, because its time would then no longer
    // be that of the early stop.
    if (scene.panel->Rebuilds() != before) state.SkipWithError("an unchanged icon laid the tooltip out again");
}
BENCHMARK(ProductionTooltipOurs)->Name("ProductionTooltip/Ours");

void ProductionTooltipReference(benchmark::State& state) {
    TooltipScene scene;
    for (auto _ : state) {
        // Drops the remembered state so the next draw cannot stop early. The draw call itself is
        // the same as in the other benchmark, so the difference in time is the layout.
        scene.panel->Invalidate();
        scene.host.DrawCallback();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ProductionTooltipReference)->Name("ProductionTooltip/Reference");

} // namespace ProductionTooltipBench
