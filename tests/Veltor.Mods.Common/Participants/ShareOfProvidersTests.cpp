/*
 * Ticks share-of-providers conditions by hand and checks the countdown, the outcomes, the messages
 * and the palette queries built on them. A test fills the static shareConfig first and then builds
 * a ShareWorld, because the condition factories read it while the base is constructed. Each
 * participant starts with one keeper entity, so nobody loses for having nothing left unless a test
 * destroys it. Providers are then added or change owner, and a condition moves on only when its
 * Tick is called. The ranking test at the end passes plain score lists to DecideByScores.
 */
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantKeeper.h"
#include "Veltor.Mods.Common/Participants/ScoreRanking.h"
#include "Veltor.Mods.Common/Participants/ShareOfProviders.h"
#include "Veltor.Mods.Common/Participants/ShareProvider.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include "ShareWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace ShareOfProvidersTests {

using Log = std::vector<std::string>;

// The number needed is not rounded up: 50 percent of 3 is 1.5, and 1 provider already reaches it
// while 0 does not. At 100 percent of 4, 3 are too few.
TEST(ShareOfProvidersTest, TheSideReachesTheShareAtThePercentOfAllProviders) {
    struct Case {
        int providers, ofSide, percent;
        bool reaches;
    };
    const Case cases[] = {{10, 5, 50, true}, {10, 4, 50, false}, {3, 1, 50, true},
                          {3, 0, 50, false}, {4, 4, 100, true},  {4, 3, 100, false}};
    for (const Case& c : cases) {
        ShareWorld::shareConfig = ShareOfProvidersConfig();
        ShareWorld::shareConfig.Percent = c.percent;
        // With 10 providers and 5 of the side, the loop deals 0 to 4 to a, b, a, b, a, and 5 to 9
        // to nobody, c, nobody, c, nobody.
        ShareWorld w;
        // The ally's providers count for the side, the enemy's and the unowned ones do not.
        for (int i = 0; i < c.providers; ++i)
            w.Provider(i < c.ofSide ? (i % 2 == 0 ? w.a : w.b) : (i % 2 == 0 ? w.c : nullptr));
        const ShareOfProviders& share = ShareWorld::Share(w.a);
        EXPECT_EQ(share.ProviderCount(), c.providers);
        EXPECT_EQ(share.Providers().size(), static_cast<std::size_t>(c.providers));
        EXPECT_EQ(share.AlliedProviderCount(), c.ofSide);
        EXPECT_EQ(share.ReachesPercent(), c.reaches) << c.providers << " " << c.ofSide;
    }
}

TEST(ShareOfProvidersTest, HoldingTheShareForTheHoldTicksWins) {
    ShareWorld::shareConfig = ShareOfProvidersConfig();
    ShareWorld::shareConfig.HoldTicks = 10;
    ShareWorld w;
    w.Provider(w.a);
    w.Provider(w.c);
    // One provider of two meets the default percentage, so each tick takes one off the 10: 9 ticks
    // leave 1 and the tenth wins.
    w.TickA(9);
    EXPECT_EQ(ShareWorld::Share(w.a).Countdown(), 1);
    // ShareWorld clears the log when it is built, so this entry comes from the first tick, which
    // registers the objective.
    EXPECT_EQ(w.log, (Log{"a added 0"}));
    w.TickA();
    // The objective is completed before the participant is told of the win, and the order in the
    // log is part of the check.
    EXPECT_EQ(w.log, (Log{"a added 0", "a completed 0", "a won"}));
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Won);
    const IndexedEntry& entry = ObjectivesWorld::List(w.a).Entries().front();
    EXPECT_EQ(entry.Text, ShareOfProvidersConfig::DefaultText);
    EXPECT_EQ(entry.Kind, ShareOfProviders::ObjectiveKind);
    w.log.clear();
    w.TickA(3);
    EXPECT_TRUE(w.log.empty()) << "a decided participant is left alone";
}

// The countdown starts at 7500, so 7000 ticks leave 500. The 100 ticks without the share either
// put it back to 7500 or leave it at 500. After the provider returns, 7499 or 499 ticks leave 1,
// and one more wins.
TEST(ShareOfProvidersTest, LosingTheShareRestartsOrPausesTheCountdown) {
    for (bool reset : {true, false}) {
        ShareWorld::shareConfig = ShareOfProvidersConfig();
        ShareWorld::shareConfig.ResetWhenLost = reset;
        ShareWorld w;
        SimEntity* held = w.Provider(w.a);
        w.Provider(w.c);
        w.Provider(w.c);
        // TickA runs only a's condition, so c's two providers of three do not bring c a win in the
        // meantime.
        w.TickA(7000);
        held->SetOwner(w.c);
        w.TickA(100);
        EXPECT_EQ(ShareWorld::Share(w.a).Countdown(), reset ? 7500 : 500);
        held->SetOwner(w.a);
        w.TickA(reset ? 7499 : 499);
        EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Undecided);
        w.TickA();
        EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Won) << reset;
    }
}

// None of none could pass as any percentage. Five ticks would use up a hold of 2, so a countdown
// still at 2 shows that it never started.
TEST(ShareOfProvidersTest, WithoutProvidersThereIsNoCountdown) {
    ShareWorld::shareConfig = ShareOfProvidersConfig();
    ShareWorld::shareConfig.HoldTicks = 2;
    ShareWorld w;
    w.TickA(5);
    EXPECT_EQ(ShareWorld::Share(w.a).Countdown(), 2);
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Undecided);
}

// There are no providers here, so the outcome comes from the opponents alone. One tick is enough
// to win when c has lost or is no longer an enemy.
TEST(ShareOfProvidersTest, OpponentsDecideTheParticipantsOutcome) {
    struct Case {
        const char* name;
        int32_t enemyOutcome;
        bool enemyAllied;
        int32_t expected;
    };
    const Case cases[] = {
        {"the enemy still plays", IndexedEntryList::Undecided, false, IndexedEntryList::Undecided},
        {"every opponent lost", IndexedEntryList::Lost, false, IndexedEntryList::Won},
        {"no opponent at all", IndexedEntryList::Undecided, true, IndexedEntryList::Won},
    };
    for (const Case& c : cases) {
        ShareWorld::shareConfig = ShareOfProvidersConfig();
        ShareWorld::shareConfig.Quiet = true;
        ShareWorld w;
        w.c->SetOutcome(c.enemyOutcome);
        if (c.enemyAllied) {
            w.c->SetAlliedMask(3);
            w.c->SetHostileMask(0);
        }
        w.TickA();
        EXPECT_EQ(w.a->Outcome(), c.expected) << c.name;
    }
}

TEST(ShareOfProvidersTest, AParticipantWithNothingLeftLoses) {
    ShareWorld::shareConfig = ShareOfProvidersConfig();
    ShareWorld w;
    // The ShareWorld constructor adds the keepers in the order a, b, c, so the front one is a's.
    w.kept.front()->Destroy();
    w.kept.front()->FinishDestroy();
    w.TickA();
    // The objective is registered even when the same tick fails it, so the entry exists before it
    // is marked as failed.
    EXPECT_EQ(w.log, (Log{"a added 0", "a failed 0", "a lost"}));
}

TEST(ShareOfProvidersTest, OutcomesAreWrittenAndToldLaterUnlessQuiet) {
    std::size_t delayed[2] = {};
    for (bool quiet : {false, true}) {
        ShareWorld::shareConfig = ShareOfProvidersConfig();
        ShareWorld::shareConfig.Quiet = quiet;
        ShareWorld w;
        Log unitLog;
        // These logs sit on units of b and c and write to unitLog, apart from the world's own log,
        // to show whose units are told. They do not count as keepers, so b still loses below.
        w.Own(w.b, std::make_unique<ObjectiveLog>(unitLog));
        w.Own(w.c, std::make_unique<ObjectiveLog>(unitLog));
        w.kept[1]->Destroy(); // b's last keeper
        w.kept[1]->FinishDestroy();
        ShareWorld::Share(w.b).Tick(*w.b->ParticipantEntity());
        EXPECT_EQ(w.b->Outcome(), IndexedEntryList::Lost);
        EXPECT_EQ(unitLog, (Log{"b lost"})) << "only the loser's own units hear of it";
        const auto& lines = NotificationLog::Messages();
        // Building a ShareWorld resets the message log, so each round counts from zero.
        ASSERT_EQ(lines.size(), quiet ? 0U : 1U);
        if (!quiet) {
            EXPECT_EQ(lines.back().Text(), "Providers: b is defeated.");
        }
        // The count is taken before RunDelayed lets the waiting calls run. Only the difference
        // between the two rounds is compared, so other calls waiting in both do not matter.
        delayed[quiet ? 1 : 0] = ObjectivesWorld::Delayed();
        ObjectivesWorld::RunDelayed(ShareOfProvidersConfig().NoticeDelay);
        EXPECT_TRUE(w.notices->Heard.empty()) << "b is not the local participant";
    }
    EXPECT_EQ(delayed[0], delayed[1] + 1) << "one notice waits unless quiet";
}

TEST(ShareOfProvidersTest, ATimeLimitDecidesByScore) {
    // Both lists are in the order a, b, c, and an outcome of 1 is the win, 2 the loss. In the
    // first case b wins with 30 while its ally a loses, so an alliance does not share the result.
    struct Case {
        std::vector<int32_t> scores;
        std::vector<int32_t> outcomes;
    };
    const Case cases[] = {
        {{10, 30, 20}, {2, 1, 2}},
        {{30, 30, 20}, {1, 2, 2}}, // equal scores go to the first
        {{20, 10, 30}, {2, 2, 1}}, // the winner is decided last
    };
    for (const Case& c : cases) {
        ShareWorld::shareConfig = ShareOfProvidersConfig();
        ShareWorld::shareConfig.Quiet = true;
        ShareWorld w;
        std::vector<ParticipantObject*> all{w.a, w.b, w.c};
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i]->ParticipantEntity()->Get<ParticipantExperience>().SetTotal(c.scores[i]);
        ShareWorld::Share(w.b).DeadlineReached(*w.b->ParticipantEntity());
        EXPECT_EQ(w.b->Outcome(), IndexedEntryList::Undecided) << "nothing before the objective is registered";
        // Everyone is ticked once before the first deadline call, because a deadline has no effect
        // until the objective is registered.
        for (ParticipantObject* p : all) ShareWorld::Share(p).Tick(*p->ParticipantEntity());
        // One after the other, as the deadline tells them: a winner decided
        // early still outranks the participants decided after it.
        for (ParticipantObject* p : all) ShareWorld::Share(p).DeadlineReached(*p->ParticipantEntity());
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->Outcome(), c.outcomes[i]) << i;
    }
}

TEST(ShareOfProvidersTest, TheShareDisplayShowsTheFirstParticipantAndTheClosestToWinning) {
    ShareWorld::shareConfig = ShareOfProvidersConfig();
    ShareWorld::shareConfig.HoldTicks = 10;
    ShareWorld w;
    EXPECT_EQ(PaletteQueries::DisplayedShare(w.world), &ShareWorld::Share(w.a));
    SimEntity* first = w.Provider(nullptr);
    SimEntity* second = w.Provider(nullptr);
    EXPECT_EQ(PaletteQueries::ClosestShare(w.world), nullptr) << "nobody holds the share";
    first->SetOwner(w.a);
    second->SetOwner(w.c);
    // Each side holds one provider of two. Three ticks bring a from 10 to 7, one tick brings c to
    // 9, so a is closer until it is decided.
    w.TickA(3);
    ShareWorld::Share(w.c).Tick(*w.c->ParticipantEntity());
    EXPECT_EQ(PaletteQueries::ClosestShare(w.world), &ShareWorld::Share(w.a));
    EXPECT_TRUE(PaletteQueries::IsPlaying(*w.a));
    w.a->SetOutcome(IndexedEntryList::Won);
    EXPECT_FALSE(PaletteQueries::IsPlaying(*w.a));
    EXPECT_EQ(PaletteQueries::ClosestShare(w.world), &ShareWorld::Share(w.c)) << "the undecided ones only";

    // A participant whose entity carries no condition shows nothing.
    ObjectivesWorld bare;
    EXPECT_EQ(PaletteQueries::ShareOfParticipant(*bare.a), nullptr);
    EXPECT_EQ(PaletteQueries::DisplayedShare(bare.world), nullptr);
    EXPECT_EQ(PaletteQueries::ClosestShare(bare.world), nullptr);
}

TEST(ScoreRankingTest, TheTeamOfTheHighestTotalWins) {
    ShareWorld w;
    struct Case {
        std::vector<int32_t> teams, scores;
        // A pointer to a member names the participant, so the table can be constant and is applied
        // to the world with w.*c.owner.
        ParticipantObject* ShareWorld::*owner;
        ScoreDecision expected;
    };
    // In the first case a and b sum to 25 against 20, so b wins although c has the highest single
    // score. Team 0 means no team: with 5, 9 and 1 only b wins, where a shared sum would let a win
    // too.
    const Case cases[] = {
        {{1, 1, 2}, {10, 15, 20}, &ShareWorld::b, ScoreDecision::Wins}, // team 1 sums 25
        {{1, 1, 2}, {10, 5, 20}, &ShareWorld::a, ScoreDecision::Loses},
        {{1, 2, 2}, {20, 10, 10}, &ShareWorld::c, ScoreDecision::Loses}, // equal totals: the first group
        {{0, 0, 0}, {5, 9, 1}, &ShareWorld::b, ScoreDecision::Wins},
        {{0, 0, 0}, {5, 9, 1}, &ShareWorld::a, ScoreDecision::Loses},
    };
    for (const Case& c : cases) {
        std::vector<ScoredParticipant> field;
        std::vector<ParticipantObject*> all{w.a, w.b, w.c};
        for (std::size_t i = 0; i < all.size(); ++i) field.push_back({all[i], c.scores[i], c.teams[i]});
        ParticipantObject* owner = w.*c.owner;
        const int32_t team = c.teams[static_cast<std::size_t>(owner == w.a ? 0 : owner == w.b ? 1 : 2)];
        EXPECT_EQ(DecideByScores(field, *owner, team), c.expected);
    }
    // With nobody to rank there is neither a win nor a loss.
    EXPECT_EQ(DecideByScores({}, *w.a, 0), ScoreDecision::None);
}

} // namespace ShareOfProvidersTests
} // namespace Veltor::Common::Testing
