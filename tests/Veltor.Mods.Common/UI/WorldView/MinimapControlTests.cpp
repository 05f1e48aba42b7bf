/*
 * Checks how a minimap control paints, scales, animates and reacts to input, using a real world
 * shown by a renderer. MinimapWorld builds that world with test parts on it, hands it to the
 * renderer, and then creates the control from the renderer. The tests change what a part answers,
 * raise its event or tick the control, and read the result back from the control's texels,
 * geometry or recorded draws. Texel layer 0 holds terrain, layer 1 the shroud and layer 2 the
 * entities. Parts are owned by the world, so the tests reach them through raw pointers that last
 * only as long as the renderer does.
 */
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellSignature.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellSignatureConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/WorldServices/CellAnswerProvider.h"
#include "Veltor.Mods.Common/WorldServices/MinimapColourLayer.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MinimapControlTests {

using Testing::MadeBy;

// Answers the colours it is given per cell and counts the questions.
class FixedColours final : public Object, public CellAnswerProvider {
public:
    // A question is counted even when the cell has no colour here. The counter is mutable because
    // asking is const.
    bool TryAnswerCell(MapCoord mc, uint64_t& value) const override {
        ++questions;
        auto found = colours.find({mc.U, mc.V});
        // Declining leaves value untouched, and the control then falls back to another source,
        // such as the terrain's own colours.
        if (found == colours.end()) return false;
        value = found->second;
        return true;
    }
    Event<PackedCell>& CellAnswerChanged() override { return changed; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FixedColours>("MinimapFixedColours").Interface<CellAnswerProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::map<std::pair<int32_t, int32_t>, uint64_t> colours;
    Event<PackedCell> changed;
    mutable int questions = 0;
};

// Draws one resource in the cells it is given, in one colour.
class OreCells final : public Object, public ResourceRenderer {
public:
    std::string GetRenderedKind(PackedCell cell) const override {
        // An empty string stands for a cell that shows no resource.
        return cells.contains({cell.X(), cell.Y()}) ? "ore" : "";
    }
    std::optional<std::string> GetRenderedDisplayName(PackedCell) const override { return std::nullopt; }
    std::vector<std::string> KindNames() const override { return {"ore"}; }
    // The lone co_return makes this a coroutine that finishes without yielding an item; without it
    // the body would have no generator to return.
    Generator<SpriteDrawItem> RenderPreview(WorldRenderer&, std::string, Int3Position) const override { co_return; }
    Generator<RenderablePtr> RenderInterfacePreview(WorldRenderer&, std::string, Int2Pair, float) const override {
        co_return;
    }
    EventHandlerId AddCellEntryChanged(std::function<void(PackedCell)> handler) override {
        return changed.Add(std::move(handler));
    }
    bool RemoveCellEntryChanged(EventHandlerId id) override { return changed.Remove(id); }
    bool TryGetMinimapColours(MapCoord mc, std::pair<ArgbColor, ArgbColor>& colours) const override {
        if (!cells.contains({mc.U, mc.V})) return false;
        // Both halves are the same, so a check on either texel of a cell would see this colour.
        colours = {ArgbColor(0xFFB8862Eu), ArgbColor(0xFFB8862Eu)};
        return true;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OreCells>("MinimapOreCells").Interface<ResourceRenderer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Editing this set tells nobody. A test has to raise changed for the cell afterwards to have
    // it repainted.
    std::set<std::pair<int32_t, int32_t>> cells;
    Event<PackedCell> changed;
};

// A participant's own terrain colours: one pair for every cell.
class PaintedLayer final : public Object, public MinimapColourLayer {
public:
    bool ColourLayerActive() const override { return active; }
    int32_t ColourLayerWidth() const override { return width; }
    // The span looks straight into the vector, so writing an element shows through it, while
    // resizing the vector would leave an earlier span dangling.
    std::span<const uint64_t> ColourTable() const override { return table; }
    Event<MapCoord>& ColourLayerChanged() override { return changed; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PaintedLayer>("MinimapPaintedLayer").Interface<MinimapColourLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool active = true;
    int32_t width = 0;
    // Row by row, width entries to a row: with width 4, the cell (1, 2) is entry 2 * 4 + 1 = 9.
    std::vector<uint64_t> table;
    Event<MapCoord> changed;
};

struct FakeTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// Takes every pointer event it is given.
class RecordingWidget final : public WidgetNode {
public:
    // Returning true marks the event as used. The copy kept in events lets a test compare order,
    // position and modifiers later.
    bool HandleMouse(const PointerInput& input) override {
        events.push_back(input);
        return true;
    }
    std::vector<PointerInput> events;
};

// The first colour goes in the low 32 bits and the second in the high ones, so Pair(0xFF112233,
// 0xFF445566) is 0xFF445566FF112233. The widening to 64 bits must come before the shift, because
// shifting a 32-bit value by 32 is undefined.
constexpr uint64_t Pair(uint32_t first, uint32_t second) { return uint64_t{second} << 32 | first; }

// A world over a map of the size (all of it playable unless bounds are
// given), shown by a presenter, with a colour provider and the timed
// highlights on the world entity; the viewer (local) has a visibility
// layer with the fog on, and "blip" entities show on the radar.
struct MinimapWorld : Testing::RulesWorld {
    // Everything that shapes the world has to be set before Start(): size, bounds, rules, parts
    // and descriptors. The before callback runs last of these, so a test can add its own parts
    // there.
    explicit MinimapWorld(int32_t size, bool diamond = false, std::string playable = "",
                          std::function<void(MinimapWorld&)> before = {}) {
        mapSize = size;
        // Bounds read as left, top, width, height. An empty playable on a map of 20 gives
        // "0,0,20,20".
        bounds = playable.empty() ? "0,0," + std::to_string(size) + "," + std::to_string(size) : playable;
        shapeRules = std::string("TileSize: 60,30\n") + (diamond ? "Type: Diamond\n" : "");
        worldParts.push_back([this] {
            auto made = std::make_unique<FixedColours>();
            // The pointer is taken before ownership is passed on with the return, and stays usable
            // while the world keeps the part.
            provider = made.get();
            return made;
        });
        worldParts.push_back([this] {
            auto made = std::make_unique<TimedHighlightList>();
            highlights = made.get();
            return made;
        });
        // The position has the form cell * 1024 + 512 on both axes: 2560 is 2 * 1024 + 512 and
        // 3584 is 3 * 1024 + 512.
        auto spot =
            std::make_shared<MadeBy>([] { return std::make_unique<Testing::Spot>(Int3Position(2560, 3584, 0)); });
        signature->UseLocation = true;
        AddDescriptor("blip", {spot, signature});
        if (before) before(*this);
        Start();
        // Ownership of the world moves into the renderer here, so later code must go through
        // TheWorld().
        renderer = std::make_unique<WorldRenderer>(std::move(owned), target, viewportSettings, graphics);
        WidgetRoot::Instance().Reset();
    }
    // The order matters: the control was made with a raw pointer to the renderer, so the widget
    // tree and the control are let go before the renderer. The widget root is shared by the whole
    // process, and resetting it at both ends keeps one test's widgets out of the next.
    ~MinimapWorld() {
        WidgetRoot::Instance().Reset();
        control.reset();
        kept.clear();
        renderer.reset();
    }
    // The fixture keeps a reference to the control, which is why tests may write *w.Make() and
    // hold on to the result. A second call replaces that reference and would leave the first
    // result dangling unless something else owns it.
    std::shared_ptr<MinimapControl> Make(int32_t width = 128, int32_t height = 128) {
        control = std::make_shared<MinimapControl>(renderer.get());
        // The size is set before Initialize, since scale, offset and map rectangle are worked out
        // from it.
        control->Bounds = UiRect(0, 0, width, height);
        control->PlaySound = [this](const std::string& name) { sounds.push_back(name); };
        WidgetArgs args;
        control->Initialize(args);
        return control;
    }
    // Five ticks reach the last frame and the sixth makes the control report itself open. Further
    // ticks do no harm, so this also works on a control that is already partly open. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Open() {
        for (int i = 0; i < 6; ++i) control->Tick();
        ASSERT_TRUE(control->FullyOpen());
    }
    // The presenter owns the world now (RulesWorld::World is gone).
    SimulationWorld& TheWorld() { return renderer->World(); }
    static PointerInput Press(PointerEventKind kind, Int2Pair at, PointerButtons button) {
        PointerInput input;
        input.Kind = kind;
        input.Position = at;
        input.Buttons = button;
        return input;
    }

    // Shared with the "blip" descriptor; the constructor sets it up before adding that descriptor.
    std::shared_ptr<CellSignatureConfig> signature = std::make_shared<CellSignatureConfig>();
    FixedColours* provider = nullptr;
    TimedHighlightList* highlights = nullptr;
    FakeTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    // Declared after target and the two settings it is built with, so it would also be destroyed
    // before them.
    std::unique_ptr<WorldRenderer> renderer;
    std::shared_ptr<MinimapControl> control;
    std::vector<std::string> sounds;
};

TEST(MinimapControl, ASquareMapFillsTheControlTwoPixelsACell) {
    MinimapWorld w(64);
    w.provider->colours[{3, 5}] = Pair(0xFF112233u, 0xFF445566u);
    MinimapControl& minimap = *w.Make();
    EXPECT_EQ(minimap.PreviewSize(), Int2Pair(64, 64));
    EXPECT_EQ(minimap.GetSheet()->Size(), Int2Pair(128, 128));
    // 128 control pixels over 64 cells give 2 pixels a cell.
    EXPECT_FLOAT_EQ(minimap.Scale(), 2.0f);
    EXPECT_EQ(minimap.Offset(), Int2Pair(0, 0));
    EXPECT_EQ(minimap.MapRect(), IntRect(0, 0, 128, 128));
    const GridMap& map = *w.TheWorld().Map();
    // Cell to pixel gives the cell's top-left corner: 3 * 2 = 6 and 5 * 2 = 10.
    EXPECT_EQ(minimap.CellToMinimap(MapCoord(3, 5).ToCell(map)), Int2Pair(6, 10));
    // The way back rounds down: 7 / 2 and 11 / 2 still land in cell (3, 5), while x = 8 is the
    // first pixel of column 4.
    EXPECT_EQ(minimap.MinimapToCell({7, 11}), MapCoord(3, 5).ToCell(map));
    EXPECT_EQ(minimap.MinimapToCell({8, 11}), MapCoord(4, 5).ToCell(map));
    // A square cell is one texel: the first colour.
    EXPECT_EQ(minimap.TexelAt(0, 3, 5), 0xFF112233u);
    const auto [first, second] = map.TerrainColoursOfCell(MapCoord(4, 5));
    EXPECT_EQ(minimap.TexelAt(0, 4, 5), first.ToArgb()) << "cells the providers leave have the terrain's colours";
}

TEST(MinimapControl, APictureNarrowerThanTheControlIsCentred) {
    // A 64 x 32 control over 16 x 16 playable cells: scale 2, centred across.
    MinimapWorld w(20, false, "2,2,16,16");
    MinimapControl& minimap = *w.Make(64, 32);
    // Only the playable rectangle is shown, but the sheet covers the whole 20 x 20 map: twice 20
    // is 40, which rounds up to 64, whereas 16 cells would have needed just 32.
    EXPECT_EQ(minimap.PictureRect(), IntRect(2, 2, 16, 16));
    // The smaller ratio wins, so the picture fits both ways: 64 / 16 = 4 across, 32 / 16 = 2 down.
    // The picture is then 32 wide, and half of the 32 pixels left over gives the offset of 16.
    EXPECT_FLOAT_EQ(minimap.Scale(), 2.0f);
    EXPECT_EQ(minimap.Offset(), Int2Pair(16, 0));
    EXPECT_EQ(minimap.MapRect(), IntRect(16, 0, 32, 32));
    // The bounds' top-left cell sits at the picture's corner.
    EXPECT_EQ(minimap.CellToMinimap(MapCoord(2, 2).ToCell(*w.TheWorld().Map())), Int2Pair(16, 0));
    // The sheet is twice the preview, rounded up to powers of two.
    EXPECT_EQ(minimap.GetSheet()->Size(), Int2Pair(64, 64));
}

TEST(MinimapControl, ADiamondCellCoversTwoTexelsAndOddRowsShiftByOne) {
    MinimapWorld w(8, true);
    // Two different colours, so that swapped left and right texels would be noticed.
    const uint32_t a = 0xFF0000AAu, b = 0xFF0000BBu;
    // These cells cover the edge cases: the first cell of an even row, one inside an odd row, and
    // the last cell of an odd and of an even row.
    for (auto [u, v] : {std::pair{0, 0}, {2, 1}, {7, 1}, {7, 2}}) w.provider->colours[{u, v}] = Pair(a, b);
    MinimapControl& minimap = *w.Make();
    // Eight cells of two texels, less one: 2 * 8 - 1 = 15. In an even row, cell u covers texels 2u
    // - 1 and 2u; in an odd row, 2u and 2u + 1. Whatever falls outside 0 to 14 is dropped.
    EXPECT_EQ(minimap.PreviewSize(), Int2Pair(15, 8));
    EXPECT_EQ(minimap.PictureRect().Width, 15);
    EXPECT_EQ(minimap.GetSheet()->Size(), Int2Pair(32, 16));
    // Row 0: cell 0 has only its right texel; row 1: cell 2 covers 4 and 5.
    EXPECT_EQ(minimap.TexelAt(0, 0, 0), b);
    EXPECT_EQ(minimap.TexelAt(0, 4, 1), a);
    EXPECT_EQ(minimap.TexelAt(0, 5, 1), b);
    // The last cell of an odd row loses its right texel, of an even row keeps both.
    EXPECT_EQ(minimap.TexelAt(0, 14, 1), a);
    // Cell 7 of even row 2 covers 13 and 14, and both are inside the picture.
    EXPECT_EQ(minimap.TexelAt(0, 13, 2), a);
    EXPECT_EQ(minimap.TexelAt(0, 14, 2), b);
    const GridMap& map = *w.TheWorld().Map();
    // Scale is pixels per texel and a diamond cell is two texels wide, so step is pixels per cell.
    // Column 2 of an even row therefore starts two steps from the map's left edge.
    const float step = minimap.Scale() * 2;
    const Int2Pair even = minimap.CellToMinimap(MapCoord(2, 2).ToCell(map));
    const Int2Pair odd = minimap.CellToMinimap(MapCoord(2, 1).ToCell(map));
    EXPECT_EQ(odd.X, even.X + 1);
    EXPECT_EQ(even.X, minimap.MapRect().X + static_cast<int32_t>(step * 2));
}

TEST(MinimapControl, TheShroudShowsFogWhereExploredAndNothingWhereSeen) {
    MinimapWorld w(8);
    MinimapControl& minimap = *w.Make();
    EXPECT_EQ(minimap.ShownParticipant(), w.viewer);
    // Shroud texels are black with varying alpha: opaque for unexplored, half transparent (0x80)
    // for explored but not seen now, and zero for seen.
    EXPECT_EQ(minimap.TexelAt(1, 2, 2), 0xFF000000u);
    const MapCoord explored[] = {MapCoord(2, 2)};
    w.visibility->ExploreCells(explored);
    const MapCoord seen[] = {MapCoord(4, 4)};
    w.visibility->AddSource(&w, VisionSourceKind::Vision, seen);
    // The world is not ticked here, so the changed cells are resolved by hand. The control is not
    // ticked either: its shroud texels must follow the layer's change events.
    w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    EXPECT_EQ(minimap.TexelAt(1, 2, 2), 0x80000000u);
    EXPECT_EQ(minimap.TexelAt(1, 4, 4), 0u);
    // Neither explored nor seen, so it has to stay opaque; a repaint that touched too many cells
    // would show here.
    EXPECT_EQ(minimap.TexelAt(1, 5, 5), 0xFF000000u);
    // Showing nobody clears the shroud layer and stops listening to it.
    const size_t listeners = w.visibility->CellChanged().Count();
    minimap.SetShownParticipant(nullptr);
    EXPECT_EQ(w.visibility->CellChanged().Count(), listeners - 1);
    // This cell was opaque a moment ago and was never explored, so only a cleared layer explains
    // the zero.
    EXPECT_EQ(minimap.TexelAt(1, 5, 5), 0u);
}

TEST(MinimapControl, AttachingAgainKeepsOneSubscriptionPerSourceAndRemovalDropsThemAll) {
    MinimapWorld w(8);
    MinimapControl& minimap = *w.Make();
    // Counts on the visibility layer are compared with a starting value, because the control need
    // not be its only listener.
    const size_t shroudListeners = w.visibility->CellChanged().Count();
    const int32_t subscriptions = minimap.SubscriptionCount();
    // Attaching the same participant again must replace the old subscriptions. If they piled up,
    // one change would repaint a cell several times and removal could leave handlers behind.
    for (int i = 0; i < 3; ++i) minimap.AttachParticipant(w.viewer, true);
    EXPECT_EQ(minimap.SubscriptionCount(), subscriptions);
    EXPECT_EQ(w.provider->changed.Count(), 1u);
    EXPECT_EQ(w.visibility->CellChanged().Count(), shroudListeners);

    // One change, one update.
    w.provider->colours[{1, 1}] = Pair(0xFF010203u, 0);
    // Painting the whole map has already asked many questions, so the count restarts before the
    // single change.
    w.provider->questions = 0;
    w.provider->changed.Raise(MapCoord(1, 1).ToCell(*w.TheWorld().Map()));
    // Exactly one: a doubled subscription would ask twice for the same cell.
    EXPECT_EQ(w.provider->questions, 1);
    EXPECT_EQ(minimap.TexelAt(0, 1, 1), 0xFF010203u);

    minimap.Removed();
    EXPECT_EQ(minimap.SubscriptionCount(), 0);
    EXPECT_EQ(w.provider->changed.Count(), 0u);
    EXPECT_EQ(w.visibility->CellChanged().Count(), shroudListeners - 1);
    EXPECT_EQ(minimap.GetSheet(), nullptr);
    // Nothing is drawn or painted once removed.
    minimap.Tick();
    // The point lies inside the picture, where a control still in place would have used the press
    // even before it was open.
    EXPECT_FALSE(minimap.HandleMouse(MinimapWorld::Press(PointerEventKind::Down, {5, 5}, PointerButtons::Left)));
}

// A cell that shows a resource takes the resource's colour over every
// other answer, and loses it when the resource is gone from it.
TEST(MinimapControl, ResourceCellsShowInTheResourcesColour) {
    // Declared before w so that it outlives the part factory that writes to it. The factory runs
    // while w is being constructed, hence the null check right after.
    OreCells* ore = nullptr;
    MinimapWorld w(8, false, "", [&ore](MinimapWorld& world) {
        world.worldParts.push_back([&ore] {
            auto made = std::make_unique<OreCells>();
            ore = made.get();
            ore->cells.insert({2, 2});
            return made;
        });
    });
    ASSERT_NE(ore, nullptr);
    // The provider answers the same cell with another colour, so the check below proves that the
    // resource comes first.
    w.provider->colours[{2, 2}] = Pair(0xFF010203u, 0xFF010203u);
    MinimapControl& minimap = *w.Make();
    EXPECT_EQ(minimap.TexelAt(0, 2, 2), 0xFFB8862Eu);
    EXPECT_EQ(ore->changed.Count(), 1u);

    // Emptying the set changes no texel until the event is raised for that cell; the repaint then
    // asks the sources again.
    ore->cells.clear();
    ore->changed.Raise(MapCoord(2, 2).ToCell(*w.TheWorld().Map()));
    EXPECT_EQ(minimap.TexelAt(0, 2, 2), 0xFF010203u) << "the next answer once the ore is gone";
    minimap.Removed();
    EXPECT_EQ(ore->changed.Count(), 0u);
}

TEST(MinimapControl, AParticipantsColourLayerPaintsTheTerrainWhileActive) {
    PaintedLayer* layer = nullptr;
    MinimapWorld w(4, false, "", [&](MinimapWorld& world) {
        world.viewerParts.push_back([&layer] {
            auto made = std::make_unique<PaintedLayer>();
            made->width = 4;
            // One entry per cell: 4 x 4 = 16.
            made->table.assign(16, Pair(0xFF00FF00u, 0));
            layer = made.get();
            return made;
        });
    });
    MinimapControl& minimap = *w.Make(32, 32);
    EXPECT_EQ(minimap.TexelAt(0, 1, 2), 0xFF00FF00u);
    EXPECT_EQ(layer->changed.Count(), 1u);
    // The entry for column 1, row 2. This source raises its event with a map coordinate, not with
    // a packed cell as the provider does.
    layer->table[2 * 4 + 1] = Pair(0xFFABCDEFu, 0);
    layer->changed.Raise(MapCoord(1, 2));
    EXPECT_EQ(minimap.TexelAt(0, 1, 2), 0xFFABCDEFu);
    for (int i = 0; i < 3; ++i) minimap.AttachParticipant(w.viewer, true);
    EXPECT_EQ(layer->changed.Count(), 1u);
    // Inactive, the map's own colours come back with the next change.
    layer->active = false;
    // Switching the layer off raises nothing by itself, so a provider change on the same cell is
    // what triggers the repaint.
    w.provider->colours[{1, 2}] = Pair(0xFF123456u, 0);
    w.provider->changed.Raise(MapCoord(1, 2).ToCell(*w.TheWorld().Map()));
    EXPECT_EQ(minimap.TexelAt(0, 1, 2), 0xFF123456u);
    minimap.Removed();
    EXPECT_EQ(layer->changed.Count(), 0u);
}

TEST(MinimapControl, OpeningAndClosingFollowTheEnabledCheckFrameByFrame) {
    MinimapWorld w(8);
    MinimapControl& minimap = *w.Make();
    bool enabled = true;
    std::vector<float> fractions;
    std::vector<std::string> ends;
    // The lambda reads the local by reference, so flipping enabled takes effect on the next tick.
    minimap.EnabledCheck = [&] { return enabled; };
    minimap.OnAnimate = [&](float f) { fractions.push_back(f); };
    minimap.AfterOpen = [&] { ends.push_back("open"); };
    minimap.AfterClose = [&] { ends.push_back("close"); };
    minimap.OpenSoundName = "up";
    minimap.CloseSoundName = "down";
    for (int i = 0; i < 3; ++i) minimap.Tick();
    EXPECT_EQ(minimap.AnimationFrame(), 3);
    // One sound for three ticks: it belongs to the start of the movement, not to the frames.
    EXPECT_EQ(w.sounds, std::vector<std::string>{"up"});
    // Closing from frame 3 goes back from there.
    enabled = false;
    // Three ticks undo the three frames; the fourth finds the control closed and must report
    // nothing more.
    for (int i = 0; i < 4; ++i) minimap.Tick();
    EXPECT_EQ(minimap.AnimationFrame(), 0);
    // Each value is the frame divided by 5. The vectors are compared exactly, so building the
    // fractions by repeated addition of 0.2f could fail here through rounding.
    EXPECT_EQ(fractions, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.4f, 0.2f, 0.0f}));
    // Frame 5 was not reached on the way up, so there is no "open" yet.
    EXPECT_EQ(ends, std::vector<std::string>{"close"});
    EXPECT_EQ(w.sounds, (std::vector<std::string>{"up", "down"}));
    EXPECT_FALSE(minimap.FullyOpen());

    enabled = true;
    for (int i = 0; i < 5; ++i) minimap.Tick();
    EXPECT_EQ(minimap.AnimationFrame(), 5);
    EXPECT_EQ(ends, (std::vector<std::string>{"close", "open"}));
    // Fully open from the tick after the last frame.
    EXPECT_FALSE(minimap.FullyOpen());
    minimap.Tick();
    EXPECT_TRUE(minimap.FullyOpen());
    // Up, down, and up again for the second opening.
    EXPECT_EQ(w.sounds.size(), 3u);
}

TEST(MinimapControl, PressesMoveTheViewAndTheCommandButtonReachesTheWorldView) {
    MinimapWorld w(64);
    MinimapControl& minimap = *w.Make();
    minimap.WorldViewWidgetId = "world-view";
    // The test keeps its own reference so the recorded events can be read after the widget joins
    // the tree.
    auto worldView = std::make_shared<RecordingWidget>();
    worldView->Id = "world-view";
    // The control has only an id to go by, so the widget must be under the root to be found.
    WidgetRoot::Instance().Root().AddChild(worldView);
    Viewport& view = w.renderer->Viewport();
    const Int2Pair before = view.Centre();

    // Outside the picture: not used; not fully open: used, nothing moves.
    EXPECT_FALSE(minimap.HandleMouse(MinimapWorld::Press(PointerEventKind::Down, {200, 5}, PointerButtons::Left)));
    // A press on the picture is used even while the control is opening, so it cannot fall through
    // to whatever lies beneath.
    EXPECT_TRUE(minimap.HandleMouse(MinimapWorld::Press(PointerEventKind::Down, {20, 20}, PointerButtons::Left)));
    EXPECT_EQ(view.Centre(), before);

    w.Open();
    const GridMap& map = *w.TheWorld().Map();
    // At 2 pixels a cell, the press at (21, 25) falls in cell (10, 12), and the view goes to that
    // cell's centre.
    const Int3Position centre = map.CellCentre(MapCoord(10, 12).ToCell(map));
    EXPECT_TRUE(minimap.HandleMouse(MinimapWorld::Press(PointerEventKind::Down, {21, 25}, PointerButtons::Left)));
    // A copy of the viewport, so CentreOn can apply its own adjustments to the expected value
    // without moving the real view.
    Viewport expected = view;
    expected.CentreOn(centre);
    EXPECT_EQ(view.Centre(), expected.Centre());
    EXPECT_TRUE(worldView->events.empty()) << "button 1 moves; commands are on button 2";

    PointerInput command = MinimapWorld::Press(PointerEventKind::Down, {41, 41}, PointerButtons::Right);
    command.Modifiers = ModifierKeys::Shift;
    EXPECT_TRUE(minimap.HandleMouse(command));
    // A single press is passed on as a complete click, down and then up, which is why the later
    // release must add nothing.
    ASSERT_EQ(worldView->events.size(), 2u);
    const Int3Position target = map.CellCentre(MapCoord(20, 20).ToCell(map));
    // Worked out after the left press has moved the view, because the forwarded position depends
    // on where the view is now. The press at (41, 41) means cell (20, 20).
    const Int2Pair point = view.WorldToScreenScaled(w.renderer->ScreenPixelPosition(target));
    EXPECT_EQ(worldView->events[0].Kind, PointerEventKind::Down);
    EXPECT_EQ(worldView->events[1].Kind, PointerEventKind::Up);
    for (const PointerInput& e : worldView->events) {
        EXPECT_EQ(e.Position, point);
        EXPECT_EQ(e.Buttons, PointerButtons::Right);
        EXPECT_EQ(e.Modifiers, ModifierKeys::Shift);
    }
    // A release goes nowhere; without the world view a press is still used.
    EXPECT_TRUE(minimap.HandleMouse(MinimapWorld::Press(PointerEventKind::Up, {41, 41}, PointerButtons::Right)));
    EXPECT_EQ(worldView->events.size(), 2u);
    minimap.WorldViewWidgetId = "elsewhere";
    EXPECT_TRUE(minimap.HandleMouse(command));
    EXPECT_EQ(worldView->events.size(), 2u);
}

TEST(MinimapControl, EntitiesAreRedrawnEachTickInTheirSignatureColour) {
    MinimapWorld w(8);
    MinimapControl& minimap = *w.Make();
    TypeIndexedSet none;
    SimEntity* blip = w.File(w.TheWorld().CreateEntityInWorld("blip", none), w.viewer);
    std::vector<std::pair<PackedCell, ArgbColor>> cells;
    // The expected cell and colour come from the signature itself, so the test does not depend on
    // how a position maps to a cell.
    blip->Get<CellSignature>().AddSignatureCells(*blip, cells);
    ASSERT_EQ(cells.size(), 1u);
    const MapCoord at = cells[0].first.ToMapCoord(*w.TheWorld().Map());
    minimap.Tick();
    EXPECT_EQ(minimap.TexelAt(2, at.U, at.V), cells[0].second.ToArgb());
    // The neighbour stays empty: one signature cell paints one texel.
    EXPECT_EQ(minimap.TexelAt(2, at.U + 1, at.V), 0u);
    w.TheWorld().RemoveEntity(*blip);
    // The texel can only go back to zero if the layer is wiped before the remaining entities are
    // painted.
    minimap.Tick();
    EXPECT_EQ(minimap.TexelAt(2, at.U, at.V), 0u);
}

TEST(MinimapControl, DrawingOpensFromTheMiddleAndOutlinesTheViewWhenOpen) {
    MinimapWorld w(64);
    // DrawPassA takes no target, yet its draws are collected here, so this object has to be alive
    // whenever it is called.
    UiTesting::RecordingDrawTarget target;
    MinimapControl& minimap = *w.Make();
    for (int i = 0; i < 3; ++i) minimap.Tick();
    minimap.DrawPassA();
    ASSERT_EQ(target.sprites.size(), 3u);
    // Frame 3 of 5: 60 % of the height, centred.
    EXPECT_EQ(target.sprites[0].Source, IntRect(0, 0, 64, 64));
    EXPECT_EQ(target.sprites[1].Source, IntRect(0, 64, 64, 64));
    EXPECT_EQ(target.sprites[2].Source, IntRect(64, 0, 64, 64));
    // At frame 3 the picture has 60 % of its height, and the missing 40 % is split above and
    // below: 128 * 0.4 / 2 = 25.6 pixels from the top.
    EXPECT_FLOAT_EQ(target.sprites[0].Position.Y, 128 * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(target.sprites[0].Scale.X, 2.0f);
    // Only the height is squeezed, 2 * 0.6 = 1.2; the width keeps its full scale.
    EXPECT_FLOAT_EQ(target.sprites[0].Scale.Y, 2.0f * 0.6f);
    EXPECT_TRUE(target.shapes.empty());

    w.highlights->Add([] { return true; }, Int3Position(5 * 1024 + 512, 5 * 1024 + 512, 0),
                      ArgbColor::FromArgb(0xFFFF0000u), 50);
    w.Open();
    // Only the sprites are cleared. The single clip counted below therefore also shows that the
    // partly open draw set none.
    target.sprites.clear();
    minimap.DrawPassA();
    ASSERT_EQ(target.clips.size(), 1u);
    EXPECT_EQ(target.clips[0], minimap.MapRect());
    EXPECT_EQ(target.clipEnds, 1);
    ASSERT_FALSE(target.shapes.empty());
    // The highlight's three edges, then the view's outline in white.
    EXPECT_EQ(target.shapes.size(), 4u);
    EXPECT_EQ(target.shapes[0].Kind, "quad");
    EXPECT_EQ(target.shapes[0].Colours[0].ToArgb(), 0xFFFF0000u);
    const UiTesting::ShapeDraw& outline = target.shapes.back();
    EXPECT_EQ(outline.Kind, "rect");
    EXPECT_EQ(outline.Colours[0].ToArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(outline.Width, 1.0f);
}

TEST(MinimapControl, TheCursorIsTheDefaultOrItsMinimapVariantOnceOpen) {
    MinimapWorld w(8);
    MinimapControl& minimap = *w.Make();
    minimap.DefaultCursor = "default";
    // No value means the control names no cursor of its own until it is open.
    EXPECT_EQ(minimap.Cursor({10, 10}), std::nullopt);
    w.Open();
    EXPECT_EQ(minimap.Cursor({10, 10}), "default");
    // The variant is the default name with "-minimap" added, and it is used once this check
    // confirms that it exists. Before the check was set, the plain name was returned.
    minimap.CursorExists = [](std::string_view name) { return name == "default-minimap"; };
    EXPECT_EQ(minimap.Cursor({10, 10}), "default-minimap");
}

// The null is rejected in the constructor, before any bounds or arguments are given.
TEST(MinimapControl, APresenterIsRequired) { EXPECT_THROW(MinimapControl(nullptr), NullReferenceError); }

} // namespace MinimapControlTests
} // namespace Veltor::Common
