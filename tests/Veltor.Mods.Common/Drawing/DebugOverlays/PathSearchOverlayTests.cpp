// The path search overlay: what it records of the requests of selected
// entities and what it draws of them.

#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathSearchOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Mods.Common/DrawItems/OutlinedLineItem.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathSearchOverlayConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "../../World/SelectionWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace PathSearchOverlayTests {

// Measures every text as zero and draws nothing. That is enough here, since the tests read the
// data of the items and do not draw them.
struct NoFace final : TextFace {
    Int2Pair Measure(std::string_view) const override { return {}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

struct OverlayWorld {
    // Members are set up in the order they are declared, so w, config and face exist before
    // overlay is built from them, and they outlive it.
    OverlayWorld() : w(false), overlay(config, w.World(), &face) {
        a = w.Unit(w.rules.viewer);
        b = w.Unit(w.rules.viewer);
        // The overlay starts switched off, and this command toggles it on.
        overlay.HandleCommand(PathSearchOverlay::CommandName, "");
    }
    const GridMap& Map() { return *w.World().Map(); }
    // Every cell of the map is in view.
    RenderableList Items() {
        const GridMap& map = Map();
        return overlay.Items(MapCellView(map, ProjectedMapCoord(-100, -100), ProjectedMapCoord(100, 100)));
    }
    template <class T>
    std::vector<const T*> ItemsOf() {
        // Keeps the items alive, since the returned pointers do not own them. Another call, for
        // whatever type, replaces the list, so a test must finish with one result before it asks
        // for the next.
        items = Items();
        std::vector<const T*> found;
        for (const RenderablePtr& item : items)
            if (auto* typed = dynamic_cast<const T*>(item.get())) found.push_back(typed);
        return found;
    }

    Testing::SelectionWorld w;
    PathSearchOverlayConfig config;
    NoFace face;
    PathSearchOverlay overlay;
    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
    RenderableList items;
};

TEST(PathSearchOverlay, RecordsOnlyTheLastRequestOfASelectedEntity) {
    OverlayWorld o;
    ASSERT_TRUE(o.overlay.Enabled());
    o.overlay.BeginRequest(o.a, {PackedCell(1, 1)}, PackedCell(2, 2));
    EXPECT_FALSE(o.overlay.Recording());
    EXPECT_TRUE(o.Items().empty()) << "nothing selected, nothing drawn";

    o.w.selection->Add(*o.a);
    o.w.selection->Add(*o.b);
    o.overlay.BeginRequest(o.a, {PackedCell(1, 1)}, PackedCell(2, 2));
    // Both entities are selected, so the later request replaces the earlier one and a single line
    // is left, from the target (3, 3).
    o.overlay.BeginRequest(o.b, {PackedCell(3, 3)}, PackedCell(2, 2));
    EXPECT_EQ(o.overlay.RecordedEntity(), o.b);
    EXPECT_EQ(o.overlay.CellRecorderFor(o.a), nullptr) << "only the recorded entity's searches";
    const auto lines = o.ItemsOf<OutlinedLineItem>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Position(), o.Map().CellCentre(PackedCell(3, 3)));

    // A request while disabled drops the recording for good.
    o.overlay.HandleCommand(PathSearchOverlay::CommandName, "");
    // A command with another name has to be ignored. Taken as a toggle, it would switch the
    // overlay on again.
    o.overlay.HandleCommand("another-command", "");
    EXPECT_FALSE(o.overlay.Enabled());
    EXPECT_TRUE(o.Items().empty());
    // b is still selected and the request is the same as before, so being disabled is the one
    // reason it is not recorded. The earlier recording goes with it, as shown once the overlay is
    // on again.
    o.overlay.BeginRequest(o.b, {PackedCell(3, 3)}, PackedCell(2, 2));
    o.overlay.SetEnabled(true);
    EXPECT_EQ(o.overlay.RecordedEntity(), nullptr);
    EXPECT_TRUE(o.Items().empty());
}

TEST(PathSearchOverlay, TargetsMeetAtTheStartAndGoalSearchesDrawInTheCellSlot) {
    OverlayWorld o;
    o.w.selection->Add(*o.a);
    const PackedCell start(5, 5);
    o.overlay.BeginRequest(o.a, {PackedCell(1, 1), PackedCell(9, 1), PackedCell(1, 9)}, start);
    auto lines = o.ItemsOf<OutlinedLineItem>();
    // One line per target, each running from the target to the shared start.
    ASSERT_EQ(lines.size(), 3u);
    for (const OutlinedLineItem* line : lines) {
        EXPECT_EQ(line->End(), o.Map().CellCentre(start));
        EXPECT_EQ(line->Colour(), ArgbColor(0xFFFF0000));
        EXPECT_EQ(line->OuterWidth(), 8.0f);
        EXPECT_EQ(line->InnerWidth(), 8.0f);
    }

    // A goal search knows no start: its start cell is a zero-length line and
    // its steps go into slot 3.
    const MoverIdentity mover{o.a, 1, 1};
    o.overlay.BeginQuery(&mover, {PackedCell(2, 2)}, std::nullopt);
    SearchObserver observe = o.overlay.ObserverFor(&mover);
    ASSERT_TRUE(observe);
    observe(PackedCell(2, 2), PackedCell(3, 2), 10, 40);
    EXPECT_NE(o.overlay.Slot(2), nullptr);
    lines = o.ItemsOf<OutlinedLineItem>();
    // The query has replaced the three target lines. What is left is the start cell and the one
    // observed step.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Position(), lines[0]->End());
    EXPECT_EQ(lines[1]->Position(), o.Map().CellCentre(PackedCell(2, 2)));
    EXPECT_EQ(lines[1]->End(), o.Map().CellCentre(PackedCell(3, 2)));
    EXPECT_EQ(lines[1]->Colour(), ArgbColor(0xFFFFFF00));
    const auto labels = o.ItemsOf<WorldTextItem>();
    ASSERT_EQ(labels.size(), 1u);
    // The two costs passed to observe, then their sum: 10 + 40 = 50.
    EXPECT_EQ(labels[0]->Text(), "10 | 40 | 50");
}

TEST(PathSearchOverlay, EachSlotHasItsSizesOffsetsAndAThirdSearchRunsUnrecorded) {
    OverlayWorld o;
    o.w.selection->Add(*o.a);
    // Without targets, the five lines counted below all come from observed steps.
    o.overlay.BeginRequest(o.a, {}, PackedCell(5, 5));
    const MoverIdentity mover{o.a, 1, 1};
    const PackedCell from(4, 4), to(4, 5), raised(6, 6, 1);
    // A braced list is evaluated from left to right, so the abstract searches take slots 0 and 1
    // and the cell searches slots 2 and 3. Each kind has two slots; a third search gets an empty
    // observer, which must not be called.
    std::vector<SearchObserver> observers{o.overlay.AbstractObserverFor(&mover), o.overlay.AbstractObserverFor(&mover),
                                          o.overlay.ObserverFor(&mover), o.overlay.ObserverFor(&mover)};
    EXPECT_FALSE(o.overlay.AbstractObserverFor(&mover));
    EXPECT_FALSE(o.overlay.ObserverFor(&mover));
    for (SearchObserver& observe : observers) {
        ASSERT_TRUE(observe);
        observe(from, to, 1, 2);
    }
    // Reported last, yet drawn second: items are grouped by slot, and this step belongs to slot 0.
    // That is why the first two entries of sizes are equal.
    observers[0](from, raised, 3, 4);

    const auto lines = o.ItemsOf<OutlinedLineItem>();
    ASSERT_EQ(lines.size(), 5u);
    const std::pair<float, float> sizes[] = {{8, 6}, {8, 6}, {6, 4}, {5, 3}, {4, 2}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->OuterWidth(), sizes[i].first) << i;
        EXPECT_EQ(lines[i]->InnerWidth(), sizes[i].second) << i;
    }
    // A custom-layer cell stands raised and darker.
    EXPECT_EQ(lines[1]->End(), o.Map().CellCentre(raised) + Int3Offset(0, -352, 0));
    EXPECT_EQ(lines[1]->Colour(), PathSearchOverlay::Darker(ArgbColor(0xFF00FF00)));
    // Each colour channel drops to seven tenths: 255 * 0.7 = 178.5, cut to 178, which is 0xB2. The
    // alpha stays at 0xFF.
    EXPECT_EQ(PathSearchOverlay::Darker(ArgbColor(0xFF00FF00)), ArgbColor(0xFF00B200));

    const auto labels = o.ItemsOf<WorldTextItem>();
    ASSERT_EQ(labels.size(), 5u);
    const Int3Position centre = o.Map().CellCentre(to);
    // Slots 0 and 1 go left of the centre, 2 and 3 right of it, one on either side vertically, so
    // four searches can label the same cell without sharing a position.
    const Int3Offset offsets[] = {{-320, -512, 0}, {-320, 512, 0}, {320, -512, 0}, {320, 512, 0}};
    EXPECT_EQ(labels[0]->Position(), centre + offsets[0]);
    // labels[1] belongs to the raised cell of slot 0, so the labels of slots 1 to 3 are found one
    // place further on.
    for (std::size_t slot = 1; slot < 4; ++slot) EXPECT_EQ(labels[slot + 1]->Position(), centre + offsets[slot]);

    // Changed after the overlay was built, so the overlay has to read this config when it draws.
    // The recording itself is not touched.
    o.config.ShowCostLabels = false;
    EXPECT_TRUE(o.ItemsOf<WorldTextItem>().empty());
}

} // namespace PathSearchOverlayTests
} // namespace Veltor::Common
