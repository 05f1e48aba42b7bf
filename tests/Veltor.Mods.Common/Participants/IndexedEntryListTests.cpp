/*
 * Drives IndexedEntryList through the ObjectivesWorld fixture: entries are inserted and then
 * completed or failed, and the result is read from the participant, the observers' log and the
 * world's outcome record. The cases go from a single list to outcomes shared by allies, outcomes
 * passed on to enemies and the end of the match. That end is not immediate: once the outcomes
 * allow it, an action is put on the shared delayed queue, and the tests count and run that queue
 * through the fixture.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include "ObjectivesFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace IndexedEntryListTests {

using Log = std::vector<std::string>;

TEST(IndexedEntryListTest, RequiredEntriesDecideWhileOptionalOnesOnlyReachEntryObservers) {
    ObjectivesWorld w;
    IndexedEntryList& list = ObjectivesWorld::List(w.a);
    std::vector<std::pair<std::string, bool>> added;
    // The handler's flag is the last argument of Insert, while the argument before it makes the
    // entry required. Insert returns the new entry's index, counted from 0.
    list.AddChangedHandler([&](ParticipantObject& p, bool notify) { added.emplace_back(p.InternalName(), notify); });
    EXPECT_FALSE(w.a->HasEntries());
    EXPECT_EQ(list.Insert(*w.a, "one", "Primary", true, true), 0);
    EXPECT_EQ(list.Insert(*w.a, "two", "Primary", true, false), 1);
    EXPECT_EQ(list.Insert(*w.a, "extra", "Secondary", false, true), 2);
    EXPECT_EQ(added, (std::vector<std::pair<std::string, bool>>{{"a", true}, {"a", false}, {"a", true}}));
    EXPECT_TRUE(w.a->HasEntries());

    // Drops the lines written for the three insertions, so that only state changes are compared.
    w.log.clear();
    list.MarkCompleted(*w.a, 2);
    list.MarkCompleted(*w.a, 0);
    EXPECT_EQ(w.log, (Log{"a completed 2", "a completed 0"})) << "no outcome yet";
    // Entry 1 is the last required one still pending, so it decides the outcome. The line for the
    // entry comes before the line for the outcome.
    list.MarkCompleted(*w.a, 1);
    EXPECT_EQ(w.log, (Log{"a completed 2", "a completed 0", "a completed 1", "a won"}));
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Won);
    EXPECT_EQ(list.Entries()[2].State, IndexedEntry::Completed);
}

TEST(IndexedEntryListTest, StatesMoveOnlyForwardAndIndexesAreChecked) {
    ObjectivesWorld w;
    IndexedEntryList& list = ObjectivesWorld::List(w.a);
    list.Insert(*w.a, "one", "Primary", true, true);
    list.Insert(*w.a, "two", "Primary", true, true);
    list.Insert(*w.a, "three", "Primary", false, true);
    w.log.clear();

    // An index equal to the count is ignored without an error, but a negative one throws; neither
    // reaches an observer.
    list.MarkCompleted(*w.a, 3); // the count: nothing
    list.MarkFailed(*w.a, 3);
    EXPECT_THROW(list.MarkCompleted(*w.a, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(list.MarkFailed(*w.a, -1), ArgumentOutOfRangeError);
    EXPECT_TRUE(w.log.empty());

    list.MarkCompleted(*w.a, 0);
    list.MarkCompleted(*w.a, 0); // again: nobody is told
    list.MarkFailed(*w.a, 0);    // a completed required entry can still fail
    list.MarkFailed(*w.a, 0);
    list.MarkCompleted(*w.a, 0); // failed is final
    EXPECT_EQ(w.log, (Log{"a completed 0", "a failed 0", "a lost"}));
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Lost);
    // The optional entry can still be completed after the participant has lost. The hash then
    // combines failed 2, pending 0 and completed 1 into 3.
    list.MarkCompleted(*w.a, 2);
    EXPECT_EQ(list.SyncHash(), 2 ^ 0 ^ 1);
}

TEST(IndexedEntryListTest, SyncHashIsTheXorOfTheStates) {
    ObjectivesWorld w;
    IndexedEntryList& list = ObjectivesWorld::List(w.c);
    // Optional entries keep an outcome from being decided, so only the states change between the
    // two hashes. Pending counts as 0, completed as 1 and failed as 2, and 1 ^ 2 ^ 0 is 3.
    for (int i = 0; i < 3; ++i) list.Insert(*w.c, "x", "Primary", false, false);
    const int32_t before = w.world.SyncHash();
    list.MarkCompleted(*w.c, 0);
    list.MarkFailed(*w.c, 1);
    EXPECT_EQ(list.SyncHash(), 3);
    EXPECT_NE(w.world.SyncHash(), before) << "the world's hash takes the list's";
}

// Entries 0 and 2 are pending and fail in that order, the optional one included. Entry 1 was
// completed before and keeps its state, and the loss follows from the required entry 2.
TEST(IndexedEntryListTest, SurrenderFailsThePendingEntriesInIndexOrder) {
    ObjectivesWorld w;
    IndexedEntryList& list = ObjectivesWorld::List(w.a);
    list.Insert(*w.a, "one", "Primary", false, true);
    list.Insert(*w.a, "two", "Primary", false, true);
    list.Insert(*w.a, "three", "Primary", true, true);
    list.MarkCompleted(*w.a, 1);
    w.log.clear();
    SimEntity* own = w.a->ParticipantEntity();
    // The command goes straight to the participant's own entity, because the fixture's command
    // manager only counts what it is given.
    own->DeliverCommand(
        CommandRecord::CreateBasic(std::string(IndexedEntryList::SurrenderCommand), own->shared_from_this(), false));
    EXPECT_EQ(w.log, (Log{"a failed 0", "a failed 2", "a lost"}));
    EXPECT_EQ(list.Entries()[1].State, IndexedEntry::Completed);
}

TEST(IndexedEntryListTest, SharedOutcomeWaitsForTheLastAlly) {
    IndexedEntryListConfig shared;
    shared.SharedOutcome = true;
    ObjectivesWorld w(shared);
    for (ParticipantObject* p : {w.a, w.b}) ObjectivesWorld::List(p).Insert(*p, "win", "Primary", true, true);

    ObjectivesWorld::List(w.a).MarkCompleted(*w.a, 0);
    // TeamOutcome already gives the verdict of a's list, while the participant's outcome stays
    // undecided until b's list has won too.
    EXPECT_EQ(ObjectivesWorld::List(w.a).TeamOutcome(), IndexedEntryList::Won);
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Undecided);
    EXPECT_EQ(w.b->Outcome(), IndexedEntryList::Undecided);

    ObjectivesWorld::List(w.b).MarkCompleted(*w.b, 0);
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Won);
    EXPECT_EQ(w.b->Outcome(), IndexedEntryList::Won);
    // Enemies are left alone here, because EnemiesGetOpposite is not set.
    EXPECT_EQ(w.c->Outcome(), IndexedEntryList::Undecided);
    EXPECT_EQ(w.outcomes->Seen, (Log{"a 1", "b 1"})) << "the world hears of each outcome once";
}

TEST(IndexedEntryListTest, SharedOutcomeLosesWithTheFirstAllyAndMakesTheEnemiesWin) {
    IndexedEntryListConfig config;
    config.SharedOutcome = true;
    config.EnemiesGetOpposite = true;
    ObjectivesWorld w(config);
    for (ParticipantObject* p : {w.a, w.b, w.c}) ObjectivesWorld::List(p).Insert(*p, "win", "Primary", true, true);

    // One failed list is enough: a loses with b although its own entry is still pending, and c
    // wins without completing anything.
    ObjectivesWorld::List(w.b).MarkFailed(*w.b, 0);
    EXPECT_EQ(ObjectivesWorld::List(w.a).TeamOutcome(), IndexedEntryList::Undecided) << "only b's list lost";
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Lost);
    EXPECT_EQ(w.b->Outcome(), IndexedEntryList::Lost);
    EXPECT_EQ(w.c->Outcome(), IndexedEntryList::Won);
    EXPECT_EQ(w.outcomes->Seen, (Log{"a 2", "b 2", "c 1"}));
    // All three are decided now, so the end of the match has been queued, and only once although
    // three outcomes were set.
    EXPECT_EQ(ObjectivesWorld::Delayed(), 1U);
}

TEST(IndexedEntryListTest, EnemiesGetTheOppositeWithoutUndoingADecidedOutcome) {
    IndexedEntryListConfig opposite;
    opposite.EnemiesGetOpposite = true;
    {
        ObjectivesWorld w(opposite);
        for (ParticipantObject* p : {w.a, w.c}) ObjectivesWorld::List(p).Insert(*p, "win", "Primary", true, true);
        ObjectivesWorld::List(w.a).MarkCompleted(*w.a, 0);
        EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Won);
        EXPECT_EQ(w.c->Outcome(), IndexedEntryList::Lost) << "its pending entry failed";
        EXPECT_EQ(ObjectivesWorld::List(w.c).Entries()[0].State, IndexedEntry::Failed);
    }
    {
        ObjectivesWorld w(opposite);
        for (ParticipantObject* p : {w.a, w.c}) ObjectivesWorld::List(p).Insert(*p, "win", "Primary", true, true);
        // Set directly on the participant, so a has lost while its entry is still pending; that is
        // the decided outcome the next step must not overturn.
        w.a->SetOutcome(IndexedEntryList::Lost);
        ObjectivesWorld::List(w.c).MarkFailed(*w.c, 0); // c loses: its enemies would win
        EXPECT_EQ(w.c->Outcome(), IndexedEntryList::Lost);
        EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Lost) << "a decided outcome stays";
        // b never got an entry in its list and still receives the opposite outcome as an enemy of
        // c.
        EXPECT_EQ(w.b->Outcome(), IndexedEntryList::Won);
    }
}

TEST(IndexedEntryListTest, TheMatchEndsOnceAfterTheDelayWhenEveryoneIsDecided) {
    ObjectivesWorld w;
    for (ParticipantObject* p : {w.a, w.b, w.c}) ObjectivesWorld::List(p).Insert(*p, "win", "Primary", true, true);
    ObjectivesWorld::List(w.a).MarkCompleted(*w.a, 0);
    ObjectivesWorld::List(w.b).MarkCompleted(*w.b, 0);
    EXPECT_EQ(ObjectivesWorld::Delayed(), 0U) << "c is still undecided";
    ObjectivesWorld::List(w.c).MarkFailed(*w.c, 0);
    EXPECT_EQ(ObjectivesWorld::Delayed(), 1U);
    // Checking again from two different lists must not queue a second end for the same world.
    ObjectivesWorld::List(w.a).CheckGameOver(*w.a);
    ObjectivesWorld::List(w.c).CheckGameOver(*w.c);
    EXPECT_EQ(ObjectivesWorld::Delayed(), 1U) << "queued once for all lists";

    // Nothing waits here: RunDelayed asks for what would be due that many milliseconds from now.
    // The configured delay lies between the two values, so 1000 is too early and 1500 is enough.
    ObjectivesWorld::RunDelayed(1000);
    EXPECT_FALSE(w.world.GameOver());
    ObjectivesWorld::RunDelayed(1500);
    EXPECT_TRUE(w.world.GameOver());
}

TEST(IndexedEntryListTest, ParticipantsOutsideTheObjectivesDoNotHoldTheMatchOpen) {
    ObjectivesWorld w; // c has a list, but no entry in it
    ObjectivesWorld::List(w.a).Insert(*w.a, "win", "Primary", true, true);
    ObjectivesWorld::List(w.b).Insert(*w.b, "win", "Primary", true, true);
    // The match can end with c undecided, because a participant without entries is not waited for.
    ObjectivesWorld::List(w.a).MarkCompleted(*w.a, 0);
    ObjectivesWorld::List(w.b).MarkFailed(*w.b, 0);
    EXPECT_EQ(ObjectivesWorld::Delayed(), 1U);
}

TEST(IndexedEntryListTest, AMatchThatGotObjectivesAfterTheCheckGoesOn) {
    // a is decided while b and c have no entries yet; they get theirs
    // before the delay has run out.
    ObjectivesWorld w;
    ObjectivesWorld::List(w.a).Insert(*w.a, "win", "Primary", true, true);
    ObjectivesWorld::List(w.a).MarkFailed(*w.a, 0);
    ASSERT_EQ(ObjectivesWorld::Delayed(), 1U);
    ObjectivesWorld::List(w.b).Insert(*w.b, "win", "Primary", true, true);
    ObjectivesWorld::List(w.c).Insert(*w.c, "win", "Primary", true, true);
    // The action looks at the outcomes again when it runs. It finds b and c undecided and leaves
    // the match open, and it also lets a later check queue a new end, which the second half relies
    // on.
    ObjectivesWorld::RunDelayed(1500);
    EXPECT_FALSE(w.world.GameOver()) << "b and c are still undecided";

    // Once they are decided the match ends, after the delay again.
    ObjectivesWorld::List(w.b).MarkCompleted(*w.b, 0);
    ObjectivesWorld::List(w.c).MarkFailed(*w.c, 0);
    ASSERT_EQ(ObjectivesWorld::Delayed(), 1U);
    ObjectivesWorld::RunDelayed(1500);
    EXPECT_TRUE(w.world.GameOver());
}

TEST(IndexedEntryListTest, ADelayedEndOfAWorldThatIsGoneDoesNothing) {
    // Held by pointer so that the world can be destroyed in the middle of the test.
    auto w = std::make_unique<ObjectivesWorld>();
    for (ParticipantObject* p : {w->a, w->b, w->c}) ObjectivesWorld::List(p).Insert(*p, "win", "Primary", true, true);
    for (ParticipantObject* p : {w->a, w->b, w->c}) ObjectivesWorld::List(p).MarkFailed(*p, 0);
    ASSERT_EQ(ObjectivesWorld::Delayed(), 1U);
    // The queue does not belong to the fixture, so the action outlives the world and must notice
    // by itself that the world is gone. The final count of 0 shows that it was taken from the
    // queue and not merely left waiting.
    w.reset();
    ObjectivesWorld::RunDelayed(5000);
    EXPECT_EQ(ObjectivesWorld::Delayed(), 0U);
}

} // namespace IndexedEntryListTests
} // namespace Veltor::Common::Testing
