// The developer overlays that text commands switch: how they register and
// toggle, the trigger cell labels, and the fonts they look up.

#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FontSwitch.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathGraphOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TriggerCellOverlay.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../../Helpers/RulesWorld.h"
#include "../../World/OverlayFakes.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DeveloperOverlayTests {

using Testing::CommandBook;
using Testing::RulesWorld;
using Testing::SilentFace;

// A rules world whose world entity has the real cell map and, unless told
// otherwise, a command registry; the viewer has explored the whole map.
struct OverlayWorld : RulesWorld {
    // Parts and rule configs must be in place before Start builds the world. Exploring comes after
    // it and needs a Resolve to take effect.
    explicit OverlayWorld(bool withRegistry = true) {
        listIndex = false;
        if (withRegistry) worldParts.push_back([] { return std::make_unique<CommandBook>(); });
        worldRuleConfigs.push_back(std::make_shared<WorldCellMapConfig>());
        Start();
        visibility->ExploreAll();
        Resolve();
    }
    // The viewer's layer answers from its resolved cells.
    void Resolve() { visibility->ResolveDirtyCells(*viewer->ParticipantEntity()); }
    // Null in a world built without the registry, so only tests that keep the default may
    // dereference it.
    CommandBook* Book() { return World().WorldEntity()->GetOrDefault<CommandBook>(); }
    WorldCellMap& Cells() { return World().WorldEntity()->Get<WorldCellMap>(); }
    MapCellView View(int32_t u0, int32_t v0, int32_t u1, int32_t v1) {
        return MapCellView(*World().Map(), ProjectedMapCoord(u0, v0), ProjectedMapCoord(u1, v1));
    }
    // Projected corners (0, 0) to (7, 7) span the 8 by 8 cells that LabelledCells searches.
    MapCellView All() { return View(0, 0, 7, 7); }
};

// One overlay as the command tests see it.
struct Switchable {
    // The overlay is built on demand through make, so that each test can give it a world of its
    // own.
    const char* name;
    std::string_view command;
    std::function<std::unique_ptr<Object>(OverlayWorld&)> make;
};

// The face and configs are static because the overlays are built after this function has returned
// and may keep referring to them. It also lets the lambdas use them without a capture.
std::vector<Switchable> Overlays() {
    static SilentFace face;
    static TriggerCellOverlayConfig triggers;
    static PathGraphOverlayConfig graphs;
    static FontSwitchConfig fonts;
    return {
        {"trigger cells", TriggerCellOverlay::CommandName,
         [](OverlayWorld& w) { return std::make_unique<TriggerCellOverlay>(triggers, w.World(), &face); }},
        {"path graph", PathGraphOverlay::CommandName,
         [](OverlayWorld& w) { return std::make_unique<PathGraphOverlay>(graphs, w.World(), &face); }},
        {"terrain slopes", TerrainSlopeOverlay::CommandName,
         [](OverlayWorld& w) { return std::make_unique<TerrainSlopeOverlay>(w.World()); }},
        {"font switch", FontSwitch::CommandName,
         [](OverlayWorld& w) { return std::make_unique<FontSwitch>(*w.World().WorldEntity(), fonts); }},
    };
}

// Enabled is reached through each concrete type in turn. The last cast is to a reference, so an
// overlay type that isn't handled here throws std::bad_cast instead of reading as off.
bool IsEnabled(Object& overlay) {
    if (auto* o = dynamic_cast<TriggerCellOverlay*>(&overlay)) return o->Enabled();
    if (auto* o = dynamic_cast<PathGraphOverlay*>(&overlay)) return o->Enabled();
    if (auto* o = dynamic_cast<TerrainSlopeOverlay*>(&overlay)) return o->Enabled();
    return dynamic_cast<FontSwitch&>(overlay).Enabled();
}

TEST(DeveloperOverlays, RegisterTheirCommandOnceLoadedAndToggleOnItAlone) {
    for (const Switchable& s : Overlays()) {
        SCOPED_TRACE(s.name);
        // A new world for each overlay keeps the counts below at one: a shared registry would
        // still hold the earlier handlers. Declared before the overlay, it also outlives it.
        OverlayWorld w;
        std::unique_ptr<Object> overlay = s.make(w);
        // These casts throw if an overlay lacks either interface, which fails the test.
        auto& loaded = dynamic_cast<WorldLoadedListener&>(*overlay);
        auto& handler = dynamic_cast<TextCommandHandler&>(*overlay);
        // Constructing the overlay must not register it; that waits for WorldLoaded.
        EXPECT_TRUE(w.Book()->handlers.empty()) << "nothing before the world has loaded";
        loaded.WorldLoaded(w.World());
        ASSERT_EQ(w.Book()->handlers.size(), 1u);
        EXPECT_EQ(w.Book()->handlers[0].first, s.command);
        // The registered handler must be this very object, or commands would toggle something
        // else.
        EXPECT_EQ(w.Book()->handlers[0].second, &handler);
        ASSERT_EQ(w.Book()->help.size(), 1u);
        EXPECT_EQ(w.Book()->help[0].first, s.command);
        EXPECT_FALSE(w.Book()->help[0].second.empty());

        EXPECT_FALSE(IsEnabled(*overlay));
        handler.HandleCommand("some-other-command", "");
        // One letter too many: the name has to match whole, not just as a prefix.
        handler.HandleCommand(std::string(s.command) + "s", "");
        EXPECT_FALSE(IsEnabled(*overlay));
        handler.HandleCommand(s.command, "ignored arguments");
        EXPECT_TRUE(IsEnabled(*overlay));
        handler.HandleCommand(s.command, "");
        EXPECT_FALSE(IsEnabled(*overlay)) << "twice restores the state";
    }
}

TEST(DeveloperOverlays, WithoutARegistryNothingIsRegistered) {
    for (const Switchable& s : Overlays()) {
        SCOPED_TRACE(s.name);
        OverlayWorld w(false);
        std::unique_ptr<Object> overlay = s.make(w);
        // WorldLoaded has to cope with a world entity that holds no command registry, and must
        // leave the overlay off.
        EXPECT_NO_THROW(dynamic_cast<WorldLoadedListener&>(*overlay).WorldLoaded(w.World()));
        EXPECT_FALSE(IsEnabled(*overlay));
    }
}

// Turns labels back into cells by comparing each position with the centres of the 8 by 8 map
// cells. The outer loop follows the overlay, so the result keeps its drawing order. A label that
// sits on no cell centre adds nothing and shows up as a missing cell.
std::vector<MapCoord> LabelledCells(const GridMap& map, TriggerCellOverlay& overlay, MapCellView view) {
    std::vector<MapCoord> at;
    for (const RenderablePtr& item : overlay.RenderAnnotations(view)) {
        const auto& label = dynamic_cast<const WorldTextItem&>(*item);
        EXPECT_EQ(label.Text(), TriggerCellOverlay::Label);
        EXPECT_EQ(label.ZOffset(), TriggerCellOverlay::LabelDepthOffset);
        // Callers must configure this colour, or every label fails here.
        EXPECT_EQ(label.Colour(), ArgbColor(0xFF00FF00u));
        for (int32_t v = 0; v < 8; ++v)
            for (int32_t u = 0; u < 8; ++u)
                if (map.CellCentre(MapCoord(u, v).ToCell(map.GridTypeValue())) == label.Position())
                    at.push_back(MapCoord(u, v));
    }
    return at;
}

TEST(TriggerCellOverlay, LabelsTheVisibleExploredTriggerCellsInViewOrder) {
    OverlayWorld w;
    TriggerCellOverlayConfig config;
    config.Colour = ArgbColor(0xFF00FF00u);
    SilentFace face;
    TriggerCellOverlay overlay(config, w.World(), &face);
    EXPECT_FALSE(overlay.Partitioned());
    const GridMap& map = *w.World().Map();
    const int32_t grid = map.GridTypeValue();
    auto cell = [&](int32_t u, int32_t v) { return MapCoord(u, v).ToCell(grid); };

    overlay.HandleCommand(TriggerCellOverlay::CommandName, "");
    EXPECT_TRUE(LabelledCells(map, overlay, w.All()).empty()) << "no triggers, no labels";

    // Both triggers hold (2, 2), which must be labelled once. (5, 4) is listed first but comes
    // second in the result, as the order is that of the view's rows and not of the triggers.
    w.Cells().AddCellSetTrigger({cell(5, 4), cell(2, 2)}, {}, {});
    w.Cells().AddCellSetTrigger({cell(6, 6), cell(2, 2)}, {}, {});
    EXPECT_EQ(LabelledCells(map, overlay, w.All()),
              (std::vector<MapCoord>{MapCoord(2, 2), MapCoord(5, 4), MapCoord(6, 6)}));

    // Outside the view, or not explored by the viewer: no label.
    w.visibility->ResetExploration();
    const std::vector<MapCoord> explored = {MapCoord(2, 2), MapCoord(6, 6)};
    w.visibility->ExploreCells(explored);
    // Without this the layer would go on answering from the cells resolved before the reset.
    w.Resolve();
    // Of the three trigger cells, (5, 4) is unexplored and (6, 6) lies beyond the view's corner,
    // which leaves (2, 2).
    EXPECT_EQ(LabelledCells(map, overlay, w.View(0, 0, 5, 5)), (std::vector<MapCoord>{MapCoord(2, 2)}));

    // The cell set is taken when the first label is asked for.
    Generator<RenderablePtr> labels = overlay.RenderAnnotations(w.All());
    // The generator exists already but hasn't run, so this trigger still counts. The loop then
    // finds (1, 1), (2, 2) and (6, 6), while (5, 4) stays unexplored: three labels. A cell set
    // taken at the call would give two.
    w.Cells().AddCellSetTrigger({cell(1, 1)}, {}, {});
    w.visibility->ExploreCells(std::vector<MapCoord>{MapCoord(1, 1)});
    w.Resolve();
    int32_t count = 0;
    for (const RenderablePtr& item : labels) count += item != nullptr;
    EXPECT_EQ(count, 3);

    overlay.HandleCommand(TriggerCellOverlay::CommandName, "");
    EXPECT_TRUE(LabelledCells(map, overlay, w.All()).empty()) << "off again";
}

// Needs a current renderer, as the overlays below are given no face and must fetch their font from
// it.
class OverlayFontTest : public Veltor::Testing::RendererTest {};

TEST_F(OverlayFontTest, OverlaysTakeTheRenderersFontAndNameAMissingOne) {
    MakeRenderer();
    auto manifest =
        std::make_unique<ContentManifest>("p", Veltor::Testing::Package("p", {{"manifest.yaml", R"(Packages: Default
ContextObject: Nothing
FontsSection:
    SheetSize: 128
    Fonts:
        TinyBold:
            File: tiny.ttf
            Size: 10
)"}}),
                                          "manifest.yaml");
    // The name has to match the File entry in the manifest, which declares TinyBold and no other
    // font.
    Veltor::Testing::MemoryFileSystem files{{"tiny.ttf", "t"}};
    // Has to come before any overlay is made, since they look their font up on construction.
    QuadBatchRenderer::Current()->InitializeFonts(*manifest, files);
    OverlayWorld w;

    FontSwitchConfig config;
    FontSwitch fonts(*w.World().WorldEntity(), config);
    // The config is untouched, so this also fixes TinyBold as the default font name.
    EXPECT_EQ(fonts.Font(), QuadBatchRenderer::Current()->Font("TinyBold"));
    EXPECT_EQ(&fonts.Entity(), w.World().WorldEntity());
    TriggerCellOverlayConfig triggers;
    EXPECT_NE(TriggerCellOverlay(triggers, w.World()).LabelFont(), nullptr);

    // One maker per overlay that takes a font name, since each has its own config type and the
    // field isn't called the same in all of them. The constructor alone must throw, so the object
    // made is dropped at once.
    const std::vector<std::function<void(const std::string&)>> makers = {
        [&](const std::string& name) {
            FontSwitchConfig c;
            c.FontName = name;
            FontSwitch made(*w.World().WorldEntity(), c);
        },
        [&](const std::string& name) {
            TriggerCellOverlayConfig c;
            c.Font = name;
            TriggerCellOverlay made(c, w.World());
        },
        [&](const std::string& name) {
            PathGraphOverlayConfig c;
            c.FontName = name;
            PathGraphOverlay made(c, w.World());
        },
    };
    for (const auto& make : makers) {
        try {
            make("Gothic");
            // Reached only if the constructor didn't throw. It records the failure without ending
            // the test, so the remaining makers still run.
            ADD_FAILURE() << "an unknown font was accepted";
        } catch (const KeyNotFoundError& e) {
            // The message must quote the name asked for, so that a bad rule can be traced.
            EXPECT_NE(std::string(e.what()).find("'Gothic'"), std::string::npos) << e.what();
        }
    }
}

TEST(DeveloperOverlays, WithoutARendererThereIsNoFont) {
    OverlayWorld w;
    FontSwitchConfig config;
    // With a renderer an unknown name throws; without one the name isn't checked and the font is
    // simply null.
    config.FontName = "Anything";
    EXPECT_EQ(FontSwitch(*w.World().WorldEntity(), config).Font(), nullptr);
}

} // namespace DeveloperOverlayTests
} // namespace Veltor::Common
