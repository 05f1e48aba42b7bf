// The local player's control groups: made from and recalled into the
// selection, kept to own live entities, saved and loaded.

#include "Veltor.Mods.Common/World/ControlGroups.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include "SelectionWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ControlGroupsTests {

using Testing::SelectionWorld;

// Copies the group into a vector, so that a single comparison covers its members, their number and
// their order.
std::vector<SimEntity*> Members(const ControlGroups& groups, int32_t group) {
    std::vector<SimEntity*> all;
    for (SimEntity* e : groups.EntitiesInGroup(group)) all.push_back(e);
    return all;
}

// The blocks build on one another: each starts from the groups and the selection the previous one
// left, so moving a block changes what the later ones should expect.
TEST(ControlGroups, GroupsAreMadeFromTheOwnSelection) {
    SelectionWorld w;
    SimulationWorld& world = w.World();
    SimEntity* a = w.Unit(w.rules.viewer);
    SimEntity* b = w.Unit(w.rules.viewer);
    SimEntity* foreign = w.Unit(w.rules.ally);
    EXPECT_EQ(w.groups->GroupCount(), 10);

    // The foreign entity stands between the two own ones, which shows that leaving it out keeps
    // the order of the others.
    w.selection->Combine(world, {a, foreign, b}, false, false);
    w.groups->CreateGroup(1);
    EXPECT_EQ(Members(*w.groups, 1), (std::vector<SimEntity*>{a, b})) << "only own entities, in selection order";

    // An empty selection leaves the group as it is.
    w.selection->Clear();
    w.groups->CreateGroup(1);
    EXPECT_EQ(Members(*w.groups, 1), (std::vector<SimEntity*>{a, b}));

    // Making group 2 of an entity of group 1 moves it.
    w.selection->Combine(world, {b}, false, false);
    // An entity is in one group at a time, so b leaves group 1 without being removed from it by
    // hand.
    w.groups->CreateGroup(2);
    EXPECT_EQ(Members(*w.groups, 1), std::vector<SimEntity*>{a});
    EXPECT_EQ(w.groups->GroupOf(*b), 2);
    w.selection->Combine(world, {a}, false, false);
    // Adding appends to the members already there: b was in group 2, so a comes after it. It also
    // leaves group 1, which is now empty.
    w.groups->AddSelectionToGroup(2);
    EXPECT_EQ(Members(*w.groups, 2), (std::vector<SimEntity*>{b, a}));
    EXPECT_EQ(w.groups->GroupOf(*a), 2) << "asked again after the groups changed";
    EXPECT_TRUE(Members(*w.groups, 1).empty());

    // Recalling replaces or extends the selection with the group's entities in the world.
    SimEntity* c = w.Unit(w.rules.viewer);
    w.groups->AddToGroup(*c, 2);
    w.groups->AddToGroup(*c, 2);
    // No group tick runs between this and the recall, so c has to be left out by the recall
    // itself.
    world.RemoveEntity(*c);
    w.selection->Combine(world, {foreign}, false, false);
    w.groups->CombineSelectionWithGroup(2);
    // The old selection comes first and keeps the foreign entity: the limit to own entities
    // applies to making groups, not to what may be selected beside them.
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{foreign, b, a}));
    w.groups->SelectGroup(2);
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{b, a}));

    w.groups->RemoveFromGroup(*b);
    EXPECT_FALSE(w.groups->GroupOf(*b).has_value());
    // Ten groups are numbered 0 to 9, so 10 is the first number past the end and -1 the first
    // below the start.
    EXPECT_THROW(w.groups->SelectGroup(10), IndexOutOfRangeError);
    EXPECT_THROW(w.groups->AddToGroup(*a, -1), IndexOutOfRangeError);
}

TEST(ControlGroups, TicksDropEntitiesThatChangedOwnerOrWereDestroyed) {
    SelectionWorld w;
    SimulationWorld& world = w.World();
    SimEntity* kept = w.Unit(w.rules.viewer);
    SimEntity* given = w.Unit(w.rules.viewer);
    SimEntity* destroyed = w.Unit(w.rules.viewer);
    for (SimEntity* e : {kept, given, destroyed}) w.groups->AddToGroup(*e, 4);
    given->ChangeOwner(w.rules.ally);
    // The test carries out both steps of the destruction itself, and the assertion below makes
    // sure it is complete before the groups are asked.
    destroyed->Destroy();
    destroyed->FinishDestroy();
    ASSERT_TRUE(destroyed->Destroyed());
    // Destroying an entity does not take it out of its group at once; that is the work of Tick.
    // Between ticks a group can still name a destroyed entity.
    EXPECT_EQ(w.groups->GroupOf(*destroyed), 4);
    // Ticks the groups directly and not the whole world, so the change seen below is their own
    // doing.
    w.groups->Tick(*world.WorldEntity());
    EXPECT_EQ(Members(*w.groups, 4), std::vector<SimEntity*>{kept});
    EXPECT_FALSE(w.groups->GroupOf(*destroyed).has_value());
}

TEST(ControlGroups, SavedGroupsComeBackInOrderInAFreshWorld) {
    SelectionWorld w;
    std::vector<SimEntity*> units;
    for (int i = 0; i < 3; ++i) units.push_back(w.Unit(w.rules.viewer));
    // Unit 2 goes in before unit 0, against the order of creation, so a load that sorted by ID
    // would be noticed.
    w.groups->AddToGroup(*units[2], 0);
    w.groups->AddToGroup(*units[0], 0);
    w.groups->AddToGroup(*units[1], 3);
    const std::vector<TextEntry> saved = w.groups->SaveData();
    // One top entry holds all groups. It has children for groups 0 and 3 only, so empty groups are
    // not written.
    ASSERT_EQ(saved.size(), 1u);
    const auto children = saved[0].Node().Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].Key().View(), "0");
    EXPECT_EQ(children[1].Key().View(), "3");

    // The same IDs in a fresh world of the same map.
    SelectionWorld fresh;
    std::vector<SimEntity*> again;
    for (int i = 0; i < 3; ++i) again.push_back(fresh.Unit(fresh.rules.viewer));
    // A precondition of the test: units made in the same order get the same IDs in both worlds.
    // The saved groups refer to entities by ID, so without this the comparisons below would mean
    // nothing.
    ASSERT_EQ(again[0]->ID(), units[0]->ID());
    const TextNode node(SharedText{}, std::vector<TextEntry>(saved));
    fresh.groups->LoadData(*fresh.World().WorldEntity(), node);
    EXPECT_EQ(Members(*fresh.groups, 0), (std::vector<SimEntity*>{again[2], again[0]}));
    EXPECT_EQ(Members(*fresh.groups, 3), std::vector<SimEntity*>{again[1]});
}

TEST(ControlGroups, BadSavedGroupsFailWithoutChangingAnything) {
    SelectionWorld w;
    SimEntity* a = w.Unit(w.rules.viewer);
    // Builds a save with two groups: a good one that puts a into group 1, followed by the one
    // under test. If the second is bad, group 1 must stay empty too, so nothing may be applied
    // before everything has been read.
    const auto load = [&](const char* key, const char* value) {
        std::vector<TextEntry> groups;
        groups.emplace_back(SharedText("1"), SharedText(std::to_string(a->ID())), SharedText());
        groups.emplace_back(SharedText(key), SharedText(value), SharedText());
        std::vector<TextEntry> top;
        top.emplace_back(SharedText(ControlGroups::SaveKey), TextNode(SharedText(""), std::move(groups)), SharedText());
        w.groups->LoadData(*w.World().WorldEntity(), TextNode(SharedText{}, std::move(top)));
    };
    struct Case {
        const char* key;
        const char* value;
    };
    // A key that is not a number, two numbers outside 0 to 9, a number with a plus sign, and a
    // good key whose value is not an ID.
    for (const Case& c : {Case{"x2", "1"}, Case{"-1", "1"}, Case{"10", "1"}, Case{"+2", "1"}, Case{"2", "one"}}) {
        SCOPED_TRACE(c.key);
        try {
            load(c.key, c.value);
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
        EXPECT_TRUE(Members(*w.groups, 1).empty());
    }
    // The groups saved twice: the reader's own error, naming where.
    const std::vector<TextEntry> twice = ParseTextString("Groups:\n\t1: 1\nGroups:\n\t2: 1\n", "save.yaml", true);
    try {
        w.groups->LoadData(*w.World().WorldEntity(), TextNode(SharedText{}, twice));
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("save.yaml:3"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Members(*w.groups, 1).empty());
    // Unknown IDs are skipped.
    load("2", "9999");
    EXPECT_EQ(Members(*w.groups, 1), std::vector<SimEntity*>{a});
    EXPECT_TRUE(Members(*w.groups, 2).empty());
}

} // namespace ControlGroupsTests
} // namespace Veltor::Common
