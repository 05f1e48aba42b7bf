// The local player's selection: the combining steps, who is told and in
// what order, the selection voice, stale and given-away entities, and the
// saved selection.

#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include "SelectionWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace SelectionSetTests {

using Testing::Ids;
using Testing::Journal;
using Testing::SelectionWorld;
using Testing::Spot;

// Entity ID as text, in the form the journal lines use after their colon.
std::string Id(const SimEntity* e) { return std::to_string(e->ID()); }

TEST(SelectionSet, CombineClicksTogglesAndDrags) {
    SelectionWorld w;
    SimulationWorld& world = w.World();
    SimEntity* a = w.Unit(w.rules.viewer);
    SimEntity* b = w.Unit(w.rules.viewer);
    SimEntity* c = w.Unit(w.rules.viewer);
    SimEntity* d = w.Unit(w.rules.viewer);

    // A click over three selects the first, and all three hear it; then the
    // input mode and the world's listeners are told.
    w.selection->Combine(world, {a, b, c}, false, true);
    // Three entities heard the click, but a plain click keeps just the first. Being notified and
    // being selected are therefore separate things here.
    EXPECT_EQ(w.selection->Selected(), std::vector<SimEntity*>{a});
    EXPECT_EQ(w.journal,
              (Journal{"selected:" + Id(a), "selected:" + Id(b), "selected:" + Id(c), "mode:" + Id(a), "listener"}));

    // The steps share one selection, so each expected list is the starting point of the next: a,
    // then a b, then b, then b c d, then d a, then nothing. Reordering or removing a step changes
    // what the following ones must expect.
    struct Step {
        const char* name;
        std::vector<SimEntity*> entities;
        bool combine, click;
        std::vector<SimEntity*> expected;
    };
    const Step steps[] = {
        {"combined click on an unselected one adds it", {b}, true, true, {a, b}},
        {"combined click on a selected one drops it", {a}, true, true, {b}},
        {"combined drag adds", {c, d}, true, false, {b, c, d}},
        {"drag replaces", {d, a}, false, false, {d, a}},
        {"click on nothing clears", {}, false, true, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int32_t before = w.selection->ChangeCount();
        w.selection->Combine(world, s.entities, s.combine, s.click);
        EXPECT_EQ(w.selection->Selected(), s.expected);
        // One Combine counts as one change however many entities it moves: adding c and d raises
        // the count by 1, and so does the click on nothing.
        EXPECT_EQ(w.selection->ChangeCount(), before + 1);
    }
    EXPECT_EQ(world.MarkedEntities(), w.selection) << "the world reaches the selection as its marked set";
}

TEST(SelectionSet, AddRemoveAndClearTellEveryChange) {
    SelectionWorld w;
    SimEntity* a = w.Unit(w.rules.viewer);
    SimEntity* b = w.Unit(w.rules.viewer);
    w.selection->Add(*a);
    w.selection->Add(*a); // already selected: still a change
    // The second Add repeats all three notices but must not put a duplicate into the list, or the
    // mode would be told two IDs.
    EXPECT_EQ(w.journal, (Journal{"selected:" + Id(a), "mode:" + Id(a), "listener", "selected:" + Id(a),
                                  "mode:" + Id(a), "listener"}));
    EXPECT_EQ(w.selection->ChangeCount(), 2);

    w.journal.clear();
    w.selection->Remove(*b); // not selected: nothing
    EXPECT_TRUE(w.journal.empty());
    // Only the mode and the listener hear of a removal; the removed entity gets no notice of its
    // own. The empty text after "mode:" stands for an empty selection.
    w.selection->Remove(*a);
    w.selection->Clear(); // also when empty
    EXPECT_EQ(w.journal, (Journal{"mode:", "listener", "mode:", "listener"}));
    // Two adds, one removal and one Clear make 4; removing the unselected b added nothing.
    EXPECT_EQ(w.selection->ChangeCount(), 4);

    // The marked list is the user interface's own: nothing is counted or told.
    w.journal.clear();
    // Marking b leaves the selection alone: the two lists are kept apart, and b is marked without
    // being selected.
    w.selection->SetMarkedEntities({b});
    EXPECT_TRUE(w.selection->IsMarked(*b));
    EXPECT_FALSE(w.selection->IsMarked(*a));
    EXPECT_TRUE(w.journal.empty());
    EXPECT_EQ(w.selection->ChangeCount(), 4);
}

TEST(SelectionSet, OneOwnSelectedEntitySpeaksUnlessTheGameEnded) {
    SelectionWorld w;
    SimulationWorld& world = w.World();
    SimEntity* silent = w.Unit(w.rules.viewer);
    SimEntity* foreign = w.Voiced(w.rules.ally);
    SimEntity* first = w.Voiced(w.rules.viewer);
    SimEntity* second = w.Voiced(w.rules.viewer);

    // The order matters: a unit without a voice and an ally's unit with one come before the first
    // own voiced unit, so the search has to pass over both and then stop before second.
    w.selection->Combine(world, {silent, foreign, first, second}, false, false);
    std::vector<std::string> voices;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    for (const std::string& line : w.journal)
        if (line.rfind("voice:", 0) == 0) voices.push_back(line);
    EXPECT_EQ(voices, std::vector<std::string>{"voice:" + Id(first)});

    // Ending the game silences the voice only. The selection still changes, and the entity, the
    // mode and the listener are still told.
    world.EndGame();
    w.journal.clear();
    w.selection->Combine(world, {second}, false, false);
    EXPECT_EQ(w.selection->Selected(), std::vector<SimEntity*>{second});
    EXPECT_EQ(w.journal, (Journal{"selected:" + Id(second), "mode:" + Id(second), "listener"}));
}

TEST(SelectionSet, TicksDropHiddenEnemiesAndGoneEntities) {
    SelectionWorld w;
    SimulationWorld& world = w.World();
    SimEntity* enemy = w.Unit(w.rules.enemy);
    SimEntity* ally = w.Unit(w.rules.ally);
    SimEntity* gone = w.Unit(w.rules.viewer);
    // All three are visible and in the world at this point, so the first tick below has nothing to
    // drop and must stay quiet.
    w.selection->Combine(world, {enemy, ally, gone}, false, false);

    w.journal.clear();
    w.selection->Tick(*world.WorldEntity());
    EXPECT_TRUE(w.journal.empty()) << "nothing stale, nothing told";

    // Both units are hidden, but only the enemy is dropped for it: losing sight of an ally does
    // not deselect it.
    enemy->Get<Spot>().visible = false;
    ally->Get<Spot>().visible = false;
    world.RemoveEntity(*gone);
    const int32_t before = w.selection->ChangeCount();
    w.selection->Tick(*world.WorldEntity());
    EXPECT_EQ(w.selection->Selected(), std::vector<SimEntity*>{ally});
    // Two entities leave in the same tick, one hidden and one removed, yet this is a single change
    // with a single round of notices.
    EXPECT_EQ(w.selection->ChangeCount(), before + 1);
    EXPECT_EQ(w.journal, (Journal{"mode:" + Id(ally), "listener"}));
}

TEST(SelectionSet, OwnerChangesDeselectWhatTheLocalPlayerGaveAway) {
    SelectionWorld w;
    SimEntity* given = w.Unit(w.rules.viewer);
    SimEntity* taken = w.Unit(w.rules.enemy);
    SimEntity* other = w.Unit(w.rules.enemy);
    w.selection->Combine(w.World(), {given, taken}, false, false);
    const int32_t before = w.selection->ChangeCount();

    // The new owner is an ally, so this is not the rule for hidden enemies: leaving the local
    // player's hands is enough to be deselected.
    given->ChangeOwner(w.rules.ally);
    EXPECT_EQ(w.selection->Selected(), std::vector<SimEntity*>{taken});
    // The other direction keeps the entity: one that was selected as an enemy's stays selected
    // when it becomes the local player's.
    taken->ChangeOwner(w.rules.viewer);
    EXPECT_EQ(w.selection->Selected(), std::vector<SimEntity*>{taken});
    other->ChangeOwner(w.rules.viewer); // not selected: nothing
    // Three owner changes raise the count by only 2, because the entity outside the selection does
    // not take part.
    EXPECT_EQ(w.selection->ChangeCount(), before + 2);
}

TEST(SelectionSet, TheSavedSelectionComesBackWithoutWhatWasDestroyed) {
    SelectionWorld w;
    SimulationWorld& world = w.World();
    SimEntity* a = w.Unit(w.rules.viewer);
    SimEntity* b = w.Unit(w.rules.viewer);
    SimEntity* c = w.Unit(w.rules.viewer);
    // The order c, a, b differs from the order of creation, so the checks after restoring also
    // show that the saved order is kept and not rebuilt from the IDs.
    w.selection->Combine(world, {c, a, b}, false, false);
    const std::vector<TextEntry> saved = w.selection->SaveState();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Key().View(), SelectionSet::SaveKey);

    // The entity is destroyed after saving, so the saved list still names its ID and restoring has
    // to skip it: c, a, b comes back as c, b.
    world.RemoveEntity(*a);
    a->Destroy();
    w.selection->Clear();
    // Built from a copy of the saved entries and kept, because the same node is restored a second
    // time further down.
    const TextNode node(SharedText{}, std::vector<TextEntry>(saved));
    w.selection->RestoreState(*world.WorldEntity(), node);
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{c, b}));

    // A list that names the world's own entity restores the units only.
    std::vector<TextEntry> withWorld;
    // The saved value is a list of IDs separated by commas, written by hand here to include an ID
    // that a selection must not take in.
    withWorld.emplace_back(SharedText(SelectionSet::SaveKey),
                           SharedText(fmt::format("{}, {}", world.WorldEntity()->ID(), b->ID())), SharedText());
    w.selection->RestoreState(*world.WorldEntity(), TextNode(SharedText(), std::move(withWorld)));
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{b}));
    // Puts c, b back as the known state, so that the failing restores below can be seen to leave
    // it alone.
    w.selection->RestoreState(*world.WorldEntity(), node);

    // No entry: nothing changes; a broken list: a FormatError naming the key.
    w.selection->RestoreState(*world.WorldEntity(), TextNode());
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{c, b}));
    // Both lists start with a readable number and fail on the second: one is not a number, the
    // other is far beyond 32 bits. A reader that applied IDs as it went would already have changed
    // the selection by then.
    for (const char* broken : {"3, x", "1, 28888888888888"}) {
        std::vector<TextEntry> bad;
        bad.emplace_back(SharedText(SelectionSet::SaveKey), SharedText(broken), SharedText());
        try {
            w.selection->RestoreState(*world.WorldEntity(), TextNode(SharedText(), std::move(bad)));
            FAIL() << "no error for " << broken;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(SelectionSet::SaveKey), std::string::npos);
        }
    }
    // After two failed restores the selection is the one from before: the list has to be read
    // completely before anything is replaced.
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{c, b}));
    std::vector<TextEntry> twice;
    // The same key given twice is an error too, even though each entry is readable on its own;
    // neither the first nor the last one wins.
    for (int i = 0; i < 2; ++i) twice.emplace_back(SharedText(SelectionSet::SaveKey), SharedText("3"), SharedText());
    EXPECT_THROW(w.selection->RestoreState(*world.WorldEntity(), TextNode(SharedText(), std::move(twice))),
                 FormatError);
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{c, b}));
}

TEST(SelectionSet, HeldEntitiesOutliveTheirWorldsLastReference) {
    SelectionWorld w;
    SimEntity* a = w.Unit(w.rules.viewer);
    w.selection->Add(*a);
    // A weak reference observes the entity without keeping it alive, so it can show whether
    // somebody else still does.
    const std::weak_ptr<SimEntity> watch = a->shared_from_this();
    w.World().RemoveEntity(*a);
    a->Destroy();
    // Drops the reference the test rules keep. Without this the entity would live on through them,
    // and the check below would prove nothing about the selection.
    std::erase_if(w.rules.kept, [&](const auto& e) { return e.get() == a; });
    ASSERT_FALSE(watch.expired()) << "the selection keeps it until the next tick";
    // The tick lets go of the removed entity and may free it, so the raw pointer must not be used
    // after this line.
    w.selection->Tick(*w.World().WorldEntity());
    EXPECT_TRUE(w.selection->Selected().empty());
}

} // namespace SelectionSetTests
} // namespace Veltor::Common
