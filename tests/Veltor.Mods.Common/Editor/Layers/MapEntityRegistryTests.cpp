/*
 * Drives the registry of placed entities through adding, finding, moving, removing, saving and
 * drawing records, and through loading them from a map's text. A record that is added enters the
 * cell and screen lookups, and the registry passes the event on to neighbouring records, editor
 * options, area sources and the list of playable players; removing it undoes this. The fixture
 * starts from an empty map that is already shown, while the load tests pass their own text and
 * call Show themselves, since that is the step that reads the entities. The last test runs the
 * same registry in a played world, where it holds nothing and refuses additions.
 */
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelay.h"
#include "Veltor.Mods.Common/Data/NeighbourTypesInit.h"

#include "Veltor.Mods.Common/Editor/MapEntityWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapEntityRegistryTests {

using Testing::MapEntityWorld;
using RecordList = MapEntityRegistry::RecordList;

// Sets both values that the registry insists on. A definition without an owner, or without a
// location, is refused, so tests of those cases build their values by hand.
EntityInitValues Placed(std::string type, PackedCell cell, std::string owner = "Neutral") {
    EntityInitValues values(std::move(type));
    values.Add(std::make_shared<OwnerInit>(std::move(owner)));
    values.Add(std::make_shared<LocationInit>(cell));
    return values;
}

// Keeps the order of the query result, so comparisons with a list of names check the order too.
std::vector<std::string> NamesOf(const RecordList& records) {
    std::vector<std::string> names;
    for (const EditorPlacedEntity* r : records) names.push_back(r->Name());
    return names;
}

// The order is that of the owner list, which the tests compare as well: players from the map
// first, added ones after them.
std::vector<std::string> PlayerNames(const MapEntityRegistry& registry) {
    std::vector<std::string> names;
    for (const auto& [name, owner] : registry.Owners().Players()) names.push_back(name);
    return names;
}

struct RegistryTest : ::testing::Test {
    // GoogleTest builds the fixture without arguments, so tests written with TEST_F get the empty
    // map.
    explicit RegistryTest(std::string_view entities = "") : w(entities) { w.Show(); }
    MapEntityRegistry& R() { return *w.registry; }
    MapEntityWorld w;
};

TEST_F(RegistryTest, CreatesTheEditorsOwnerAndAnUnknownOwnerBecomesTheDefault) {
    ASSERT_TRUE(R().DefaultOwner().has_value());
    EXPECT_EQ(R().DefaultOwner()->Name, "Neutral");
    // Players named in the map are not made into participants here; the single one is the world's
    // owner.
    ASSERT_EQ(w.World().Participants().size(), 1u);
    EXPECT_EQ(w.World().WorldEntity()->Owner(), w.World().Participants()[0]);

    // No player is called "Nobody", so the record falls to the default owner. Its OwnerInit is
    // rewritten to match, and the count of 1 shows that the old value was replaced and not kept
    // beside the new one.
    auto record = R().Add("Stray", Placed("tree", {2, 2}, "Nobody"), false);
    EXPECT_EQ(record->Owner().Name, "Neutral");
    EXPECT_EQ(record->GetOrDefault<OwnerInit>()->InternalName, "Neutral");
    EXPECT_EQ(record->Definition().GetAll<OwnerInit>().size(), 1u);
    auto known = R().Add("Camp", Placed("tree", {3, 2}, "Creeps"), false);
    EXPECT_EQ(known->Owner().Name, "Creeps");

    // An owner that is missing altogether is an error, unlike an unknown one. The refused record
    // must leave no trace, so the two added before it are still the whole list.
    EntityInitValues ownerless("tree");
    ownerless.Add(std::make_shared<LocationInit>(PackedCell(1, 1)));
    EXPECT_THROW(R().Add("Nobody", std::move(ownerless), false), ContentError);
    EXPECT_EQ(R().Records().size(), 2u);
}

TEST_F(RegistryTest, FindsRecordsByCellRegionAndScreen) {
    auto tree = R().Add("Tree", Placed("tree", {4, 4}), false);
    auto wall = R().Add("Wall", Placed("wall", {6, 4}), false);
    auto box = R().Add("Box", Placed("box", {10, 10}), false);

    // A record without screen bounds: found by cell and region, by no screen query.
    EXPECT_EQ(NamesOf(R().RecordsAtCell({4, 4})), std::vector<std::string>{"Tree"});
    // Both corners of a region are inclusive: a region from (4, 4) to (4, 4) is that one cell.
    EXPECT_EQ(NamesOf(R().QueryArea({4, 4}, {4, 4})), NamesOf(R().RecordsAtCell({4, 4})));
    const Int2Pair treePixel = w.renderer->ScreenPixelPosition(tree->Position());
    EXPECT_TRUE(R().RecordsAtScreenPoint(treePixel).empty());
    // At 60 by 30 pixels a tile, 1200 by 600 spans the 20 by 20 map. Of the three records the box
    // alone has preview parts, hence one hit.
    EXPECT_TRUE(R().RecordsInScreenRect(IntRect(0, 0, 1200, 600)).size() == 1u);

    // The wall is found through either of its cells, and by a region holding one.
    EXPECT_EQ(NamesOf(R().RecordsAtCell({7, 4})), std::vector<std::string>{"Wall"});
    // The region starts at column 7, so it misses the wall's own cell (6, 4) and meets its second
    // cell (7, 4).
    EXPECT_EQ(NamesOf(R().QueryArea({7, 3}, {9, 5})), std::vector<std::string>{"Wall"});
    EXPECT_EQ(NamesOf(R().QueryArea({0, 0}, {19, 19})), (std::vector<std::string>{"Tree", "Wall", "Box"}));
    EXPECT_TRUE(R().RecordsAtCell({8, 4}).empty());

    const Int2Pair boxPixel = w.renderer->ScreenPixelPosition(box->Position());
    EXPECT_EQ(NamesOf(R().RecordsAtScreenPoint(boxPixel)), std::vector<std::string>{"Box"});
    // The box is 20 pixels wide, so its bounds run from X - 10 up to X + 9, and X + 10 is the
    // first pixel outside.
    EXPECT_TRUE(R().RecordsAtScreenPoint({boxPixel.X + 10, boxPixel.Y}).empty()); // right edge, half-open
    // The corners come in reverse order, bottom right first, so the query has to sort them. The
    // area then reaches from X - 30 to X + 5 and meets the box, which begins at X - 10.
    EXPECT_EQ(NamesOf(R().RecordsInScreenArea({boxPixel.X + 5, boxPixel.Y + 3}, {boxPixel.X - 30, boxPixel.Y - 30})),
              std::vector<std::string>{"Box"});

    // Cells on the far edges map onto the index's edge and are still found.
    R().Add("Corner", Placed("tree", {19, 19}), false);
    EXPECT_EQ(NamesOf(R().RecordsAtCell({19, 19})), std::vector<std::string>{"Corner"});
    EXPECT_EQ(NamesOf(R().QueryArea({19, 19}, {19, 19})), std::vector<std::string>{"Corner"});

    std::vector<std::pair<PackedCell, ArgbColor>> colours;
    R().FootprintColours(w.World(), colours);
    // Tree, box and corner give one cell apiece and the wall two: 3 + 2 = 5.
    EXPECT_EQ(colours.size(), 5u); // the wall twice
}

TEST_F(RegistryTest, FreeSlotsNamesAndSearch) {
    const GridShape& shape = w.Map().Shape();
    // The test puts soldiers into slots 1 and 2, which needs a grid shape with at least three
    // offsets.
    ASSERT_GE(shape.SlotOffsets().size(), 3u);
    EXPECT_EQ(R().FreeSlotInCell({5, 5}), shape.DefaultSlot());
    EntityInitValues first = Placed("soldier", {5, 5});
    first.Add(std::make_shared<SlotInit>(uint8_t{1}));
    R().Add("First", std::move(first), false);
    // Slot 1 is taken by the first soldier, so the search moves on to 2.
    EXPECT_EQ(R().FreeSlotInCell({5, 5}), 2);
    // Fills slots 2 and up. Slot 0 stays empty, yet the answer afterwards is 255, meaning no free
    // slot, so slot 0 is not on offer.
    for (uint8_t slot = 2; slot < shape.SlotOffsets().size(); ++slot) {
        EntityInitValues more = Placed("soldier", {5, 5});
        more.Add(std::make_shared<SlotInit>(slot));
        R().AddWithFreeName(std::move(more));
    }
    EXPECT_EQ(R().FreeSlotInCell({5, 5}), 255);

    // A second world keeps the soldiers named automatically above out of the name checks.
    MapEntityWorld names;
    names.Show();
    MapEntityRegistry& n = *names.registry;
    n.Add("Entity3", Placed("tree", {1, 1}), false);
    n.Add("Entity4", Placed("tree", {2, 1}), false);
    n.Add("Other", Placed("tree", {3, 1}), false);
    // Entity0 is unused but not offered: with three records present the answer lies past the taken
    // Entity3 and Entity4.
    EXPECT_EQ(n.NextFreeName(), "Entity5");
    n.Add("entity5", Placed("tree", {4, 1}), false);
    EXPECT_EQ(n.NextFreeName(), "Entity5"); // case counts here
    ASSERT_NE(n.FindByName("OTHER"), nullptr);
    EXPECT_EQ(n.FindByName("OTHER")->Name(), "Other");
    // Lookup ignores case, so "Entity5" finds the record "entity5", although NextFreeName treats
    // the two as different names.
    EXPECT_EQ(n.FindByName("Entity5")->Name(), "entity5");
    EXPECT_EQ(n.FindByName("Missing"), nullptr);
}

TEST_F(RegistryTest, StartPointsKeepOnePlayablePlayerEach) {
    int changes = 0;
    R().SetOwnersChanged([&changes] { ++changes; });
    // Adding a start point brings the playable players into line with the number of start points,
    // and the callback reports the change once.
    auto a = R().Add("A", Placed("spawn", {2, 2}), false);
    // One start point: Multi1 goes.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlayerNames(R()), (std::vector<std::string>{"Neutral", "Creeps", "Multi0"}));
    // The second and third start points bring back Multi1 and add Multi2.
    R().Add("B", Placed("spawn", {9, 2}), false);
    R().Add("C", Placed("spawn", {9, 9}), false);
    EXPECT_EQ(PlayerNames(R()), (std::vector<std::string>{"Neutral", "Creeps", "Multi0", "Multi1", "Multi2"}));
    const PlayerReference* added = R().Owners().Find("Multi2");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->Playable);
    EXPECT_EQ(added->Faction, std::string(MapEntityRegistry::DefaultSideName));
    EXPECT_EQ(added->Enemies, std::vector<std::string>{"Creeps"});
    // The roaming player fights every player that is not peaceful, not itself.
    EXPECT_EQ(R().Owners().Find("Creeps")->Enemies, (std::vector<std::string>{"Multi0", "Multi1", "Multi2"}));

    changes = 0;
    // Two start points remain, so one player must go. The one with the highest index, Multi2, is
    // dropped, whichever start point was removed.
    R().Unregister(*a);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlayerNames(R()), (std::vector<std::string>{"Neutral", "Creeps", "Multi0", "Multi1"}));

    // A prefixed name without a decimal index is left alone, each time.
    PlayerReference odd;
    odd.Name = "MultiX";
    R().Owners().Add(odd);
    PlayerReference huge;
    // The part after the prefix is all digits, but 99999999999 does not fit a 32-bit integer. It
    // must be passed over, not thrown on.
    huge.Name = "Multi99999999999";
    R().Owners().Add(huge);
    EXPECT_NO_THROW(R().SyncPlayableOwners());
    EXPECT_NE(R().Owners().Find("MultiX"), nullptr);
    EXPECT_NE(R().Owners().Find("Multi99999999999"), nullptr);
    EXPECT_NE(R().Owners().Find("Multi1"), nullptr);
}

TEST_F(RegistryTest, RegistrationTellsNeighboursAndOptions) {
    auto tree = R().Add("Tree", Placed("tree", {4, 4}), false);
    auto box = R().Add("Box", Placed("box", {5, 4}), false);
    // The box kind carries the option configuration and the tree kind does not, so two additions
    // make one option.
    EXPECT_EQ(w.options->Made, 1);
    ASSERT_NE(tree->GetOrDefault<NeighbourTypesInit>(), nullptr);
    const auto& around = tree->GetOrDefault<NeighbourTypesInit>()->Value();
    // The eight surrounding cells have an entry even when nothing stands there, so a lookup gives
    // an empty list and not null.
    EXPECT_EQ(around.Count(), 8u);
    ASSERT_NE(around.Find(PackedCell(5, 4)), nullptr);
    EXPECT_EQ(*around.Find(PackedCell(5, 4)), std::vector<std::string>{"box"});
    EXPECT_TRUE(around.Find(PackedCell(3, 3))->empty());

    // Registering a record twice would list it twice in the lookups, so the second attempt is
    // refused.
    EXPECT_THROW(R().Register(box, false), InvalidOperationError);
    const auto held = R().Unregister(*box);
    EXPECT_EQ(held, box);
    EXPECT_EQ(w.options->Released, 1);
    // Read afresh from the tree, since the reference taken above belongs to the init as it was
    // before the box left.
    EXPECT_TRUE(tree->GetOrDefault<NeighbourTypesInit>()->Value().Find(PackedCell(5, 4))->empty());
    // Removing a record that is not registered is harmless and returns null.
    EXPECT_EQ(R().Unregister(*box), nullptr);
    EXPECT_TRUE(R().RecordsAtCell({5, 4}).empty());

    // Records equal by name are still kept apart: taking one out leaves the other.
    auto upper = R().Add("TREE", Placed("tree", {4, 4}), false);
    ASSERT_TRUE(*upper == *tree);
    // Removal goes by identity. Were it to go by equality, which ignores case, it could take out
    // "Tree" instead of "TREE".
    R().Unregister(*upper);
    EXPECT_EQ(NamesOf(R().RecordsAtCell({4, 4})), std::vector<std::string>{"Tree"});
    EXPECT_EQ(R().Records().size(), 1u);
    EXPECT_EQ(R().Records()[0], tree);
}

TEST_F(RegistryTest, AreaSourcesFollowTheirRecords) {
    AreaSourceRegistry* sources = AreaSourceRegistry::Of(w.World());
    ASSERT_NE(sources, nullptr);
    auto beacon = R().Add("Beacon", Placed("beacon", {6, 6}), false);
    ASSERT_EQ(sources->Count(), 1);
    EXPECT_EQ(sources->Sources()[0].Centre, beacon->CenterPosition());
    R().MoveToCell(*beacon, {9, 9});
    // A count still at 1 with the new centre shows that the move leaves no source behind at the
    // old place.
    ASSERT_EQ(sources->Count(), 1);
    EXPECT_EQ(sources->Sources()[0].Centre, beacon->CenterPosition());
    R().Unregister(*beacon);
    EXPECT_EQ(sources->Count(), 0);
}

TEST_F(RegistryTest, MovesRecordsToAFreeSlot) {
    auto tree = R().Add("Tree", Placed("tree", {4, 4}), false);
    R().MoveToCell(*tree, {8, 8});
    EXPECT_TRUE(R().RecordsAtCell({4, 4}).empty());
    EXPECT_EQ(NamesOf(R().RecordsAtCell({8, 8})), std::vector<std::string>{"Tree"});
    // The tree takes no slots, so the move sets its cell and leaves it at the cell's centre.
    EXPECT_EQ(tree->Position(), w.Map().SlotCentre({8, 8}, EditorPlacedEntity::AnySlot));

    EntityInitValues first = Placed("soldier", {2, 2});
    first.Add(std::make_shared<SlotInit>(uint8_t{1}));
    R().Add("First", std::move(first), false);
    auto second = R().Add("Second", Placed("soldier", {6, 6}), false);
    R().MoveToCell(*second, {2, 2});
    // The second soldier was placed without a slot. Moving it into the cell where slot 1 is held
    // gives it the free slot 2 and stores that in its definition.
    ASSERT_NE(second->GetOrDefault<SlotInit>(), nullptr);
    EXPECT_EQ(second->GetOrDefault<SlotInit>()->Slot(), 2);
    EXPECT_EQ(second->Footprint().At(0), (std::pair<PackedCell, CellSlot>{{2, 2}, 2}));
    EXPECT_EQ(R().Records().size(), 3u);

    // A clone is not registered by being made, so the registry refuses to move it.
    auto loose = second->CloneAs("Loose");
    EXPECT_THROW(R().MoveToCell(*loose, {3, 3}), InvalidOperationError);
}

// The gate at (3, 3) also covers (4, 3), which puts it directly left of the lamp at (5, 3). The
// last entry names an owner that the players section lacks.
constexpr std::string_view MapEntities = "Gate: wall\n\tOwner: Creeps\n\tLocation: 3,3\n"
                                         "Lamp: tree\n\tOwner: Neutral\n\tLocation: 5,3\n"
                                         "A: spawn\n\tOwner: Neutral\n\tLocation: 10,10\n"
                                         "Stray: tree\n\tOwner: Nobody\n\tLocation: 1,1\n";

TEST(MapEntityRegistryLoadTest, LoadsTheMapsEntitiesAsTheyStand) {
    MapEntityWorld w(MapEntities);
    w.Show();
    MapEntityRegistry& r = *w.registry;
    ASSERT_EQ(r.Records().size(), 4u);
    // One start point but two seats: loading leaves the players alone.
    EXPECT_EQ(PlayerNames(r), (std::vector<std::string>{"Neutral", "Creeps", "Multi0", "Multi1"}));
    for (const auto& record : r.Records()) EXPECT_NE(record->GetOrDefault<NeighbourTypesInit>(), nullptr);
    const auto& lamp = r.FindByName("Lamp")->GetOrDefault<NeighbourTypesInit>()->Value();
    // The lamp's left neighbour is the wall's second cell, so neighbours are worked out from
    // footprints, not from locations.
    EXPECT_EQ(*lamp.Find(PackedCell(4, 3)), std::vector<std::string>{"wall"});
    EXPECT_EQ(r.FindByName("Stray")->Owner().Name, "Neutral");

    // Saving keeps the order of loading, so index 0 is the gate and index 3 the stray tree, now
    // written with the default owner that replaced its unknown one.
    const std::vector<TextEntry> saved = r.SaveDefinitions();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].Key().View(), "Gate");
    EXPECT_EQ(saved[0].Node().Value().View(), "wall");
    const std::vector<TextEntry>& stray = *saved[3].Node().ChildArray();
    const auto owner =
        std::find_if(stray.begin(), stray.end(), [](const TextEntry& e) { return e.Key().View() == "Owner"; });
    ASSERT_NE(owner, stray.end());
    EXPECT_EQ(owner->Node().Value().View(), "Neutral");

    // Drawn only what is in view, in the editor world.
    SimEntity& entity = *w.World().WorldEntity();
    // None of the kinds in this map has preview parts, so nothing is drawn yet.
    EXPECT_EQ(r.Render(entity, *w.renderer)->size(), 0u);
    auto box = r.Add("Box", Placed("box", {2, 2}), false);
    box->SetSelected(true);
    w.renderer->Viewport().CentreOn(box->Position());
    // Three renderables from the box part and one highlighted copy because it is selected. The
    // selection frame comes through the overlay instead.
    EXPECT_EQ(r.Render(entity, *w.renderer)->size(), 4u);
    EXPECT_EQ(r.RenderOverlay(entity, *w.renderer)->size(), 1u);
    const int32_t ticks = w.box->Ticks;
    r.Tick(entity);
    EXPECT_EQ(w.box->Ticks, ticks + 1);
}

TEST(MapEntityRegistryLoadTest, BadMapsAreContentErrors) {
    const std::vector<std::string_view> bad = {
        "Odd: unicorn\n\tOwner: Neutral\n\tLocation: 1,1\n",
        "Lost: tree\n\tOwner: Neutral\n",
        "Bare: tree\n\tLocation: 1,1\n",
        "Twice: tree\n\tOwner: Neutral\n\tLocation: 1,1\n\tLocation: 2,2\n",
        "Garbled: tree\n\tOwner: Neutral\n\tLocation: here\n",
        "Good: tree\n\tOwner: Neutral\n\tLocation: 1,1\nWhat: tree\n\tOwner: Neutral\n\tNoSuchInit: 3\n",
        "Low: tree\n\tOwner: Neutral\n\tLocation: 1,1\n\tSlot: -3\n",
        "High: tree\n\tOwner: Neutral\n\tSlot: 256\n"};
    for (std::string_view text : bad) {
        MapEntityWorld w(text);
        EXPECT_THROW(w.Show(), ContentError) << text;
        // Loading is all or nothing: in the "Good" and "What" map the first entry is valid, yet it
        // must not stay behind when the second fails.
        EXPECT_TRUE(w.registry->Records().empty()) << text;
    }
    // A value that its init refuses is named with its line.
    try {
        MapEntityWorld w("Low: tree\n\tOwner: Neutral\n\tLocation: 1,1\n\tSlot: -3\n");
        w.Show();
        FAIL();
    } catch (const ContentError& e) {
        // The Slot line is the fourth of the text, and "entities" is the source name that
        // MapEntityWorld gives when it parses it.
        EXPECT_NE(std::string(e.what()).find("'Slot' at entities:4"), std::string::npos) << e.what();
    }

    constexpr std::string_view noWorldOwner = "PlayerReference@Multi0:\n\tName: Multi0\n\tPlayable: true\n";
    try {
        // No player here owns the world, so the constructor itself throws, before a call to Show.
        // The message must carry the map's title.
        MapEntityWorld w("", noWorldOwner);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Editing Isle"), std::string::npos);
    }
}

TEST(MapEntityRegistryLoadTest, APlayedWorldStaysEmpty) {
    MapEntityWorld w(MapEntities, Testing::EditorPlayers, WorldKind::Match);
    w.Show();
    MapEntityRegistry& r = *w.registry;
    EXPECT_TRUE(r.Records().empty());
    EXPECT_FALSE(r.Active());
    SimEntity& entity = *w.World().WorldEntity();
    // An inert registry hands back the shared empty list, so drawing it builds no list of its own.
    EXPECT_EQ(r.Render(entity, *w.renderer), EditorRenderRelay::EmptyRenderables());
    EXPECT_EQ(r.RenderOverlay(entity, *w.renderer), EditorRenderRelay::EmptyRenderables());
    EXPECT_TRUE(r.RecordsAtCell({3, 3}).empty());
    EXPECT_TRUE(r.QueryArea({0, 0}, {19, 19}).empty());
    EXPECT_THROW(r.Add("Late", Placed("tree", {1, 1}), false), InvalidOperationError);
}

} // namespace MapEntityRegistryTests
} // namespace Veltor::Common
