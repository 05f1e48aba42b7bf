/*
 * Checks one placed-entity record against a small editor world: what it saves, which cells and
 * pixels it covers, how it draws when selected, and when it rebuilds its preview. A test builds a
 * record from a type name, a cell and an owner, edits or selects it, and reads the outcome from
 * the record or from the counters on the world's box configuration. The world is shown in the
 * fixture's constructor, before a record is made. Records here go into no registry, so the test
 * that needs OnAdded and OnRemoved calls them itself.
 */
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include "Veltor.Mods.Common/Editor/MapEntityWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditorPlacedEntityTests {

using Testing::MapEntityWorld;
using ::Veltor::Testing::TintableLook;

PlayerReference Owner(std::string name, std::string side, std::optional<ArgbColor> colour = std::nullopt) {
    PlayerReference owner;
    owner.Name = std::move(name);
    owner.Faction = std::move(side);
    owner.Colour = colour;
    return owner;
}

EntityInitValues At(std::string type, PackedCell cell) {
    EntityInitValues values(std::move(type));
    values.Add(std::make_shared<LocationInit>(cell));
    return values;
}

// The keys of the saved node's children.
std::vector<std::string> SavedKeys(const EditorPlacedEntity& record) {
    std::vector<std::string> keys;
    // The node is held in a local because ChildArray hands out a pointer; looping over a temporary
    // would, before C++23, destroy the node ahead of the first pass.
    const TextNode saved = record.SaveDefinition();
    for (const TextEntry& child : *saved.ChildArray()) keys.emplace_back(child.Key().View());
    return keys;
}

bool Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

struct RecordTest : ::testing::Test {
    RecordTest() { w.Show(); }
    // The owner's side "north" and colour 0xFF0000FF matter to the tests below: a record takes
    // both unless its own values or its kind's rules say otherwise.
    std::shared_ptr<EditorPlacedEntity> Make(EntityInitValues values, std::string name = "Entity0") {
        return std::make_shared<EditorPlacedEntity>(*w.renderer, std::move(name), std::move(values),
                                                    Owner("Neutral", "north", ArgbColor(0xFF0000FF)));
    }
    MapEntityWorld w;
};

TEST_F(RecordTest, AddsSideAndOwnerAndLeavesDefaultsOutOfTheSave) {
    auto record = Make(At("tree", {3, 4}));
    ASSERT_NE(record->GetOrDefault<FactionInit>(), nullptr);
    EXPECT_EQ(record->GetOrDefault<FactionInit>()->Value(), "north");
    ASSERT_NE(record->GetOrDefault<OwnerInit>(), nullptr);
    EXPECT_EQ(record->GetOrDefault<OwnerInit>()->InternalName, "Neutral");
    // The side equals the owner's, so it counts as a default and is left out, while the owner is
    // written even though nothing changed it.
    EXPECT_FALSE(Has(SavedKeys(*record), "Faction"));
    EXPECT_TRUE(Has(SavedKeys(*record), "Owner"));
    EXPECT_EQ(record->SaveDefinition().Value().View(), "tree");

    // A side that differs from the owner's "north" has to be saved, or the choice would be lost.
    record->ReplaceValue(std::make_shared<FactionInit>("south"));
    EXPECT_TRUE(Has(SavedKeys(*record), "Faction"));

    // A percentage is saved only when it is not the full 100.
    for (const auto& [percent, saved] : std::vector<std::pair<int32_t, bool>>{{100, false}, {99, true}, {0, true}}) {
        record->ReplaceValue(std::make_shared<HealthInit>(percent, true));
        EXPECT_EQ(Has(SavedKeys(*record), "Health"), saved) << percent;
    }
}

TEST_F(RecordTest, FootprintAndPosition) {
    // Without an occupancy configuration: the cell, whole, whatever slot the
    // definition names; the position still takes the slot.
    EntityInitValues slotted = At("tree", {3, 4});
    slotted.Add(std::make_shared<SlotInit>(uint8_t{2}));
    auto tree = Make(std::move(slotted));
    ASSERT_EQ(tree->Footprint().Count(), 1u);
    // SlotInit asks for 2, yet the footprint reports slot 0, since a tree has no occupancy
    // configuration to pass the slot to.
    EXPECT_EQ(tree->Footprint().At(0), (std::pair<PackedCell, CellSlot>{{3, 4}, 0}));
    EXPECT_EQ(tree->Position(), w.Map().SlotCentre({3, 4}, 2));
    EXPECT_EQ(tree->Cell(), PackedCell(3, 4));

    // A position given wins over the cell.
    EntityInitValues placed = At("tree", {3, 4});
    placed.Add(std::make_shared<CenterPositionInit>(Int3Position(9000, 100, 0)));
    EXPECT_EQ(Make(std::move(placed))->Position(), Int3Position(9000, 100, 0));

    // Without a slot the cell's centre.
    EXPECT_EQ(Make(At("tree", {5, 5}))->Position(), w.Map().SlotCentre({5, 5}, EditorPlacedEntity::AnySlot));

    auto wall = Make(At("wall", {6, 2}));
    // The wall's occupancy answers with (6, 2) and (7, 2).
    ASSERT_EQ(wall->Footprint().Count(), 2u);
    EXPECT_TRUE(wall->Footprint().Contains(PackedCell(7, 2)));

    // The occupancy's slot is the one asked for: 254 without a SlotInit.
    EXPECT_EQ(Make(At("soldier", {1, 1}))->Footprint().At(0).second, EditorPlacedEntity::AnySlot);
}

TEST_F(RecordTest, BadDefinitionsBuildNoRecord) {
    // An unknown kind and a missing location both make the constructor throw, so the caller gets
    // no half-built record.
    EXPECT_THROW(Make(At("nosuchkind", {1, 1})), ContentError);
    EXPECT_THROW(Make(EntityInitValues("tree")), ContentError);
    try {
        Make(At("Unicorn", {1, 1}), "Lonely");
        // FAIL returns from the test if nothing was thrown; the handler then wants both the
        // record's name and its kind in the message.
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Lonely"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Unicorn"), std::string::npos);
    }
}

TEST_F(RecordTest, PreviewBoundsAndSelection) {
    auto record = Make(At("box", {3, 4}));
    const Int2Pair centre = w.renderer->ScreenPixelPosition(record->Position());
    // The box is 20 by 10 pixels, so its top left corner lies 10 left of and 5 above the centre
    // pixel.
    EXPECT_EQ(record->Bounds(), IntRect(centre.X - 10, centre.Y - 5, 20, 10));
    EXPECT_EQ(record->Render().size(), 3u);
    EXPECT_TRUE(record->Decorations().empty());

    record->SetSelected(true);
    const RenderableList drawn = record->Render();
    // One highlighted copy: of the tintable one, not of the plain one or the decoration.
    ASSERT_EQ(drawn.size(), 4u);
    // Index 3 is the extra entry, placed after the three renderables that the part draws
    // unselected.
    const auto* copy = dynamic_cast<const TintableLook*>(drawn[3].get());
    ASSERT_NE(copy, nullptr);
    // BoxPart makes its tintable renderable with flags 1; the copy keeps that bit and gains the
    // highlight's.
    EXPECT_EQ(copy->TintFlags(), 1 | EditorPlacedEntity::HighlightTintFlag);
    EXPECT_EQ(copy->Alpha(), EditorPlacedEntity::HighlightAlpha);
    EXPECT_EQ(copy->Tint().X, EditorPlacedEntity::HighlightTint.X);
    const RenderableList frame = record->Decorations();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0], record->SelectionFrame());
    // The frame takes the record's X and Y but a Z of 8192 in place of the record's own height.
    EXPECT_EQ(frame[0]->Position(), Int3Position(record->Position().X, record->Position().Y, 8192));

    // A kind without preview parts has empty bounds.
    EXPECT_TRUE(Make(At("tree", {1, 1}))->Bounds().IsEmpty());

    // The counter belongs to the configuration that all boxes of this world share, so the test
    // compares a difference and not an absolute count.
    const int32_t ticks = w.box->Ticks;
    record->Tick();
    EXPECT_EQ(w.box->Ticks, ticks + 1);
}

TEST_F(RecordTest, FollowsTerrainChangesOnItsFootprintWhileAdded) {
    auto record = Make(At("box", {3, 4}));
    record->OnAdded();
    // Read after OnAdded, so that builds made during construction and adding do not count.
    const int32_t built = w.box->Built;
    // Cell (9, 9) lies off the footprint, so its change must not cost a rebuild.
    w.Map().Heights().Set(PackedCell(9, 9), uint8_t{1});
    EXPECT_EQ(w.box->Built, built);
    w.Map().Heights().Set(PackedCell(3, 4), uint8_t{1});
    EXPECT_EQ(w.box->Built, built + 1);
    // Ramps are watched as well as heights, and one write brings one rebuild.
    w.Map().Ramps().Set(PackedCell(3, 4), uint8_t{0});
    EXPECT_EQ(w.box->Built, built + 2);

    // Once removed, the record must stop listening; otherwise the next write would raise the count
    // to built + 3.
    record->OnRemoved();
    w.Map().Heights().Set(PackedCell(3, 4), uint8_t{2});
    EXPECT_EQ(w.box->Built, built + 2);
}

TEST_F(RecordTest, EditsRebuildThePreviewAndColourFollowsTheRules) {
    auto record = Make(At("box", {3, 4}));
    const int32_t built = w.box->Built;
    // Four edits follow, each rebuilding the preview once, which gives built + 4. The removal
    // count of 1 shows that the keyed replacement took the place of the side added at construction
    // instead of joining it.
    record->AddValue(std::make_shared<SlotInit>(uint8_t{1}));
    record->ReplaceKeyedValue(std::make_shared<FactionInit>("south"), "");
    record->RemoveValue<SlotInit>();
    EXPECT_EQ(record->RemoveValues<FactionInit>(), 1);
    EXPECT_EQ(w.box->Built, built + 4);
    EXPECT_EQ(record->GetOrDefault<FactionInit>(), nullptr);

    EXPECT_EQ(record->Colour(), ArgbColor(0xFF0000FF)); // the owner's
    auto painted = Make(At("painted", {1, 1}));
    // The colour from the kind's configuration wins over the owner's.
    EXPECT_EQ(painted->Colour(), ArgbColor(0xFF123456));
    // The first ordinary display name, before any fallback one.
    EXPECT_EQ(painted->DisplayNameKey(), "painted-name");
    // Without a display name source the type name serves as the key.
    EXPECT_EQ(record->DisplayNameKey(), "box");
    EXPECT_NE(record->Describe().find("<box>"), std::string::npos);
    EXPECT_NE(record->Describe().find("Neutral"), std::string::npos);
}

TEST_F(RecordTest, ClonesAndEqualsByNameIgnoringCase) {
    auto a = Make(At("tree", {2, 2}), "Tree1");
    auto b = Make(At("box", {5, 5}), "tREE1");
    auto c = Make(At("tree", {2, 2}), "Tree2");
    // Kind and cell differ, yet the records are equal because the name decides. Equal records must
    // hash alike, or a hashed container could miss one.
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->Hash(), b->Hash());
    EXPECT_FALSE(*a == *c);

    auto clone = a->CloneAs("Tree3");
    EXPECT_EQ(clone->Name(), "Tree3");
    EXPECT_EQ(clone->TypeName(), "tree");
    EXPECT_EQ(clone->Owner().Name, a->Owner().Name);
    EXPECT_FALSE(clone->IsAdded());
    // Moving the clone must not reach the original, so the two cannot share one set of values.
    clone->ReplaceValue(std::make_shared<LocationInit>(PackedCell(8, 8)));
    EXPECT_EQ(a->GetOrDefault<LocationInit>()->Value(), PackedCell(2, 2));
}

} // namespace EditorPlacedEntityTests
} // namespace Veltor::Common
