// The path graph overlay: the block graph connections it draws, their
// colours and cost labels, the view it keeps to and the graphs it picks.

#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathGraphOverlay.h"

#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/MovementFixtures.h"
#include "../../World/OverlayFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PathGraphOverlayTests {

// What a mover tells of its movement class.
class RulesHolder final : public Object, public MovementRulesSource {
public:
    // Two holders made from one rules object return the same address. That is how a test gives two
    // units the same movement class.
    explicit RulesHolder(const TerrainMovementRules& rules) : rules_(&rules) {}
    const TerrainMovementRules& MovementRules() const override { return *rules_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RulesHolder>("GraphOverlayRulesHolder").Interface<MovementRulesSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TerrainMovementRules* rules_;
};

// A 30 x 30 map of nine blocks and two movement classes over it: the cheap
// one (cost 10) and the dear one (cost 40).
struct GraphWorld : Testing::RulesWorld {
    GraphWorld() {
        // The size and bounds have to be in place before Start builds the world.
        mapSize = 30;
        bounds = "0,0,30,30";
        Start();
        // The rules take the map, so they are made after Start. Each class is then told of the
        // occupancy map before the path finder service is built on it.
        for (auto [rules, cost] : {std::pair{&cheap, int16_t{10}}, std::pair{&dear, int16_t{40}}}) {
            rules->config.TerrainCosts.Add("Clear", TerrainCostEntry{cost, 100});
            rules->rules = std::make_unique<TerrainMovementRules>(rules->config, *World().Map(),
                                                                  std::vector<std::string>{"Clear", "Rock"});
            rules->rules->WorldLoaded(occupancy);
        }
        service = std::make_unique<PathFinderService>(*World().Map(), occupancy);
        overlay = std::make_unique<PathGraphOverlay>(config, World(), &face);
        overlay->SetEnabled(true);
    }
    // The overlay goes first, then the service, and both before the rules and the occupancy map.
    // The explicit resets keep that order even if the members are rearranged.
    ~GraphWorld() {
        overlay.reset();
        service.reset();
    }
    // Items of a view of the rectangle (all the map by default).
    const RenderableList& Items(MapCoord low = MapCoord(0, 0), MapCoord high = MapCoord(29, 29)) {
        items.clear();
        const MapCellView view(*World().Map(), ProjectedMapCoord(low.U, low.V), ProjectedMapCoord(high.U, high.V));
        for (const RenderablePtr& item : overlay->RenderItems(view, *service)) items.push_back(item);
        return items;
    }
    template <class T>
    std::vector<const T*> Of() const {
        std::vector<const T*> found;
        for (const RenderablePtr& item : items)
            if (auto* typed = dynamic_cast<const T*>(item.get())) found.push_back(typed);
        return found;
    }
    // Adds up the steps listed under each node, so a link that two nodes list from their own sides
    // counts twice. The overlay draws it twice as well, which is why the number can be compared
    // with the lines.
    std::size_t ConnectionCount(const TerrainMovementRules& rules) const {
        std::size_t count = 0;
        for (const auto& [node, steps] : *service->GraphSnapshot(rules, 1).first) count += steps.size();
        return count;
    }

    struct Class {
        TerrainMovementRulesConfig config;
        std::unique_ptr<TerrainMovementRules> rules;
    };
    Testing::TestOccupancyMap occupancy; // outlives the classes watching it
    Class cheap, dear;
    std::unique_ptr<PathFinderService> service;
    PathGraphOverlayConfig config;
    Testing::SilentFace face;
    std::unique_ptr<PathGraphOverlay> overlay;
    RenderableList items;
};

TEST(PathGraphOverlay, DrawsEachConnectionWithItsCostAndEachNodeWithItsLabel) {
    GraphWorld w;
    // The parts hold unique_ptrs, which cannot be copied out of a braced list, so a lambda called
    // on the spot fills the vector. No rules are selected here: it is this unit that brings the
    // cheap class into the drawing.
    w.Unit(w.viewer, Int3Position(512, 512, 0), [&] {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<RulesHolder>(*w.cheap.rules));
        return parts;
    }());
    w.Items();
    const auto lines = w.Of<PolylineRenderable>();
    const auto texts = w.Of<WorldTextItem>();
    const std::size_t connections = w.ConnectionCount(*w.cheap.rules);
    // With an empty graph the comparison of line counts below would hold without showing anything.
    ASSERT_GT(connections, 0u);
    EXPECT_EQ(lines.size(), connections);
    // Blocks of 10 x 10 cells split the map into 3 x 3 = 9, with one node each.
    EXPECT_EQ(texts.size(), connections + 9) << "a cost per connection, a label per node";

    // Line, cost, line, cost ... then the node's label, nodes in the order
    // of their numbers.
    const GridMap& map = *w.World().Map();
    const auto* nodes = w.service->GraphSnapshot(*w.cheap.rules, 1).first;
    // The order in which the graph stores its nodes is not relied on. The node drawn first is
    // looked up as the one with the smallest number.
    const auto& [number, steps] =
        *std::min_element(nodes->begin(), nodes->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const PackedCell node(number);
    ASSERT_FALSE(steps.empty());
    const auto* line = dynamic_cast<const PolylineRenderable*>(w.items[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Points(), (std::vector<Int3Position>{map.CellCentre(node), map.CellCentre(steps[0].Destination)}));
    EXPECT_EQ(line->Colour(), w.config.GroundLinkColour);
    EXPECT_EQ(line->LineWidth(), 1);
    EXPECT_EQ(line->MarkerSize(), 2);
    const auto* cost = dynamic_cast<const WorldTextItem*>(w.items[1].get());
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->Text(), std::to_string(steps[0].Cost));
    EXPECT_EQ(cost->Colour(), w.config.GroundLinkColour);
    EXPECT_EQ(cost->Position(), map.CellCentre(PathGraphOverlay::HalfwayCell(node, steps[0].Destination)));
    // Step k takes two items, its line at 2k and its cost at 2k + 1, so the first node's label
    // comes right after them. With 3 steps, for example, it is item 6.
    const auto* label = dynamic_cast<const WorldTextItem*>(w.items[2 * steps.size()].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Colour(), w.config.NodeLabelColour);
    EXPECT_EQ(label->Position(), map.CellCentre(node));
    EXPECT_NE(label->Text().find(node.ToString()), std::string::npos) << label->Text();

    // GraphWorld switched the overlay on, so a single command switches it off.
    w.overlay->HandleCommand(PathGraphOverlay::CommandName, "");
    EXPECT_TRUE(w.Items().empty()) << "off";
}

TEST(PathGraphOverlay, AConnectionWithBothEndsOutOfViewGivesNoItems) {
    GraphWorld w;
    // Selected rules are drawn without a unit that uses them, so this world needs none.
    w.overlay->SetSelectedRules(w.cheap.rules.get());
    // The top-left block only: every line has an end in it.
    w.Items(MapCoord(0, 0), MapCoord(9, 9));
    const auto lines = w.Of<PolylineRenderable>();
    ASSERT_FALSE(lines.empty());
    // Connections between two of the other blocks are left out, so the view must give fewer lines
    // than the graph has connections.
    EXPECT_LT(lines.size(), w.ConnectionCount(*w.cheap.rules));
    for (const PolylineRenderable* line : lines) {
        const std::vector<Int3Position> ends = line->Points();
        // Cell 9 is the last of the block in each direction, so positions inside it stay below 10
        // * 1024 = 10240.
        auto inBlock = [](Int3Position p) { return p.X < 10 * 1024 && p.Y < 10 * 1024; };
        EXPECT_TRUE(inBlock(ends[0]) || inBlock(ends[1]));
    }
}

TEST(PathGraphOverlay, ShowsTheSelectedClassAloneOrEveryMoversClassOnce) {
    GraphWorld w;
    auto unitOf = [&](const TerrainMovementRules& rules) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<RulesHolder>(rules));
        w.Unit(w.viewer, Int3Position(512, 512, 0), std::move(parts));
    };
    unitOf(*w.cheap.rules);
    unitOf(*w.dear.rules);
    // A second unit of the cheap class. Drawing per unit instead of per class would count its
    // connections twice in the line check below.
    unitOf(*w.cheap.rules);
    // The cost texts drawn, and those of the classes' graphs.
    auto drawnCosts = [&] {
        std::set<std::string> seen;
        // Node labels are texts too; the link colour keeps them out of the set.
        for (const WorldTextItem* text : w.Of<WorldTextItem>())
            if (text->Colour() == w.config.GroundLinkColour) seen.insert(text->Text());
        return seen;
    };
    auto graphCosts = [&](const TerrainMovementRules& rules) {
        std::set<std::string> costs;
        for (const auto& [node, steps] : *w.service->GraphSnapshot(rules, 1).first)
            for (const PathStep& step : steps) costs.insert(std::to_string(step.Cost));
        return costs;
    };
    std::set<std::string> both = graphCosts(*w.cheap.rules);
    both.merge(graphCosts(*w.dear.rules));
    // If both classes had the same costs, the texts could not tell which graph was drawn.
    ASSERT_NE(graphCosts(*w.cheap.rules), graphCosts(*w.dear.rules));

    w.Items();
    // A set of texts hides duplicates, so it is the number of lines that would reveal a graph
    // drawn twice.
    EXPECT_EQ(w.Of<PolylineRenderable>().size(), w.ConnectionCount(*w.cheap.rules) + w.ConnectionCount(*w.dear.rules));
    EXPECT_EQ(drawnCosts(), both);

    // The selection wins over the units: two cheap ones are still in the world, yet the dear graph
    // alone is drawn.
    w.overlay->SetSelectedRules(w.dear.rules.get());
    w.Items();
    EXPECT_EQ(w.Of<PolylineRenderable>().size(), w.ConnectionCount(*w.dear.rules));
    EXPECT_EQ(drawnCosts(), graphCosts(*w.dear.rules));
}

TEST(PathGraphOverlay, ColoursByLayerAndHalvesTowardZero) {
    PathGraphOverlayConfig config;
    Testing::RulesWorld w;
    w.Start();
    Testing::SilentFace face;
    // LinkColour and HalfwayCell are asked directly, so a plain world is enough, with no path
    // finder service and the overlay not switched on.
    const PathGraphOverlay overlay(config, w.World(), &face);
    struct Case {
        PackedCell from, to;
        ArgbColor colour;
        PackedCell halfway;
    };
    // Halfway is half the sum of the two coordinates: (1 + 4) / 2 = 2 and (1 + 6) / 2 = 3.
    // Rounding toward zero shows in the last row, where -3 / 2 gives -1 and -1 / 2 gives 0. For
    // the colour, two ends on layer 0 are ground, two on the same other layer are a layer link,
    // and ends on different layers are a transition.
    const std::vector<Case> cases = {
        {PackedCell(1, 1), PackedCell(4, 6), config.GroundLinkColour, PackedCell(2, 3)},
        {PackedCell(2, 2, 3), PackedCell(4, 2, 3), config.LayerLinkColour, PackedCell(3, 2, 3)},
        {PackedCell(2, 2, 0), PackedCell(3, 3, 1), config.TransitionLinkColour, PackedCell(2, 2, 0)},
        {PackedCell(-3, 1), PackedCell(0, -2), config.GroundLinkColour, PackedCell(-1, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlay.LinkColour(c.from, c.to), c.colour) << c.from.ToString();
        EXPECT_EQ(PathGraphOverlay::HalfwayCell(c.from, c.to), c.halfway) << c.from.ToString();
    }
    EXPECT_EQ(overlay.CheckLevel(), 1);
}

} // namespace PathGraphOverlayTests
} // namespace Veltor::Common
