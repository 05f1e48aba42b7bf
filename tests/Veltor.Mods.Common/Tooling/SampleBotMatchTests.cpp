#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManager.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {
namespace SampleBotMatchTests {

namespace fs = std::filesystem;

fs::path SamplePackage() { return fs::path(VELTOR_SOURCE_DIR) / "content" / "sample"; }

// The sample package's own match on "Duel": both computer players place
// their base and their haulers bring ore to the refinery and go back for more.
TEST(SampleBotMatch, BothBotsPlaceTheirBaseAndTheirHaulersDeliverMoreThanOneLoad) {
    HeadlessMatchSettings settings;
    settings.ContentFolder = SamplePackage();
    settings.GameSeed = 7;
    settings.TickLimit = 3000;
    const HeadlessMatchResult result = HeadlessMatchRunner(settings).Run();
    ASSERT_TRUE(result.Succeeded());
    ASSERT_EQ(result.Bots.size(), 2u);
    for (const BotMatchCounters& bot : result.Bots) {
        EXPECT_GE(bot.StructuresPlaced, 3) << bot.Slot;
        // One hauler's load is 20 ore at 25 each: several trips, not a first
        // unload that never ends.
        EXPECT_GT(bot.ResourcesDelivered, 4 * 20 * 25) << bot.Slot;
    }
}

// Against a computer that does nothing, the skirmish computer of either
// faction keeps gathering and wins: whatever it builds beside its refinery
// later leaves the haulers' way to the dock open. The seeds are ones where
// a later building once covered the dock and the bot stopped with no cash.
TEST(SampleBotMatch, AgainstAPassiveComputerEitherFactionKeepsGatheringAndWins) {
    struct Case {
        int32_t Seed;
        const char* Faction;
    };
    for (const Case c : {Case{1, ""}, Case{4, "crimson"}, Case{4, "azure"}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.Seed << ", faction " << c.Faction);
        HeadlessMatchSettings settings;
        settings.ContentFolder = SamplePackage();
        settings.GameSeed = c.Seed;
        settings.TickLimit = 12000;
        settings.Bots = {{"", c.Faction, "skirmish"}, {"", "", "passive"}};
        const HeadlessMatchResult result = HeadlessMatchRunner(settings).Run();
        ASSERT_TRUE(result.Succeeded());
        ASSERT_EQ(result.Bots.size(), 2u);
        const BotMatchCounters& bot = result.Bots[0];
        EXPECT_GT(bot.ResourcesDelivered, 4 * 20 * 25);
        EXPECT_GE(bot.UnitsMade, 4);
        EXPECT_EQ(bot.Outcome, 1) << "won";
    }
}

// The first main attack of each computer player of a match: the tick its
// squad was formed and how many units it took.
struct FirstAttackWatch {
    struct Attack {
        int32_t Tick = 0;
        int32_t Units = 0;
    };
    std::map<std::string, Attack> First;

    void Look(SimulationWorld& world, int32_t tick) {
        for (ParticipantObject* p : world.Participants()) {
            SimEntity* own = p->ParticipantEntity();
            if (own == nullptr || First.contains(p->InternalName())) continue;
            for (const AiSquadManager& squads : own->All<AiSquadManager>())
                for (const auto& squad : squads.Squads())
                    if (squad->Kind() == SquadKind::MainAttack)
                        First.emplace(p->InternalName(), Attack{tick, squad->MemberCount()});
        }
    }
};

// The easy and the hard computer of the sample on Duel, with a fixed seed
// and from either seat: the hard one wins, and the easy one's first attack
// comes later and with fewer units than the hard one's.
TEST(SampleBotMatch, TheHardComputerBeatsTheEasyOneWhichAttacksLaterWithFewerUnits) {
    auto content = std::make_shared<HeadlessMatchContent>(SamplePackage());
    const int32_t limit = HeadlessMatchArguments::TickLimitFromEnvironment(HeadlessMatchSettings::DefaultTickLimit);
    for (const bool hardFirst : {false, true}) {
        SCOPED_TRACE(hardFirst ? "hard in the first seat" : "easy in the first seat");
        HeadlessMatchSettings settings;
        settings.ContentFolder = SamplePackage();
        settings.Map = "Duel";
        settings.GameSeed = 3;
        settings.TickLimit = limit;
        settings.Bots = {{"", "", hardFirst ? "hard" : "easy"}, {"", "", hardFirst ? "easy" : "hard"}};
        FirstAttackWatch watch;
        HeadlessMatchRunner runner(settings, content);
        runner.SetTickObserver([&watch](SimulationWorld& world, int32_t tick) { watch.Look(world, tick); });
        const HeadlessMatchResult result = runner.Run();
        ASSERT_TRUE(result.Succeeded());
        ASSERT_EQ(result.Bots.size(), 2u);
        const BotMatchCounters& hard = result.Bots[hardFirst ? 0 : 1];
        const BotMatchCounters& easy = result.Bots[hardFirst ? 1 : 0];
        ASSERT_EQ(hard.BotType, "hard");
        ASSERT_EQ(easy.BotType, "easy");
        if (limit < HeadlessMatchSettings::DefaultTickLimit) continue;
        ASSERT_TRUE(watch.First.contains(hard.Slot)) << "the hard computer attacked";
        ASSERT_TRUE(watch.First.contains(easy.Slot)) << "the easy computer attacked";
        const FirstAttackWatch::Attack& hardAttack = watch.First.at(hard.Slot);
        const FirstAttackWatch::Attack& easyAttack = watch.First.at(easy.Slot);
        EXPECT_GT(easyAttack.Tick, hardAttack.Tick);
        EXPECT_LT(easyAttack.Units, hardAttack.Units);
        EXPECT_EQ(hard.Outcome, 1) << "the hard computer won";
        EXPECT_EQ(easy.Outcome, 2) << "the easy computer lost";
        EXPECT_FALSE(result.LimitReached);
    }
}

// What the first match's world showed while it ran, per participant: the
// kinds it owned at some tick, and its largest main-attack squad.
struct MatchWatch {
    std::map<std::string, std::set<std::string>> Kinds;
    std::map<std::string, int32_t> LargestSquad;
    // Bots that decided something in a world they do not control.
    int32_t ControlledInReplay = 0;

    void Look(SimulationWorld& world) {
        for (const auto& [entity, health] : world.Components().All<Health>())
            if (entity->Owner() != nullptr) Kinds[entity->Owner()->InternalName()].insert(entity->DescriptorName());
        for (ParticipantObject* p : world.Participants()) {
            SimEntity* own = p->ParticipantEntity();
            if (own == nullptr) continue;
            // One squad manager per computer strength; only the bot's own
            // strength forms squads.
            int32_t& largest = LargestSquad[p->InternalName()];
            for (const AiSquadManager& squads : own->All<AiSquadManager>())
                for (const auto& squad : squads.Squads())
                    if (squad->Kind() == SquadKind::MainAttack) largest = std::max(largest, squad->MemberCount());
        }
    }
    bool Owned(const std::string& slot, const std::string& suffix) const {
        const auto found = Kinds.find(slot);
        if (found == Kinds.end()) return false;
        return std::any_of(found->second.begin(), found->second.end(),
                           [&](const std::string& kind) { return kind.ends_with(suffix); });
    }
};

// The acceptance match: one match of the test seeds, run once for the suite
// and feeding every check; again with equal seeds, once with another AI
// seed, its replay, and a loopback game of two clients. The sanitizer
// build shortens every match (VELTOR_MATCH_TICKS): the checks that need the
// match's end then wait for the full one.
class SampleDuelMatch : public ::testing::Test {
protected:
    static constexpr int32_t GameSeed = 7;

    static void SetUpTestSuite() {
        temp_ = new ::Veltor::Testing::TempDirectory();
        auto content = std::make_shared<HeadlessMatchContent>(SamplePackage());
        limit_ = HeadlessMatchArguments::TickLimitFromEnvironment(HeadlessMatchSettings::DefaultTickLimit);
        watch_ = new MatchWatch();

        HeadlessMatchSettings s;
        s.ContentFolder = SamplePackage();
        s.Map = "Duel";
        s.GameSeed = GameSeed;
        s.TickLimit = limit_;
        s.ReplayFile = temp_->Path() / "first.vreplay";
        HeadlessMatchRunner first(s, content);
        first.SetTickObserver([](SimulationWorld& world, int32_t) { watch_->Look(world); });
        first_ = new HeadlessMatchResult(first.Run());

        s.ReplayFile.clear();
        again_ = new HeadlessMatchResult(HeadlessMatchRunner(s, content).Run());
        s.AiSeed = s.EffectiveAiSeed() + 1;
        otherAi_ = new HeadlessMatchResult(HeadlessMatchRunner(s, content).Run());

        HeadlessMatchSettings r;
        r.ContentFolder = SamplePackage();
        r.Mode = HeadlessMatchMode::Replay;
        r.TickLimit = limit_;
        r.ReplayFile = temp_->Path() / "first.vreplay";
        r.ReportFolder = temp_->Path() / "replay-reports";
        HeadlessMatchRunner player(r, content);
        player.SetTickObserver([](SimulationWorld& world, int32_t) {
            for (ParticipantObject* p : world.Participants())
                if (p->ParticipantEntity() != nullptr)
                    for (BotController& c : p->ParticipantEntity()->All<BotController>())
                        watch_->ControlledInReplay += c.ControlsHere() ? 1 : 0;
        });
        replay_ = new HeadlessMatchResult(player.Run());

        HeadlessMatchSettings l = s;
        l.AiSeed.reset();
        l.Mode = HeadlessMatchMode::Loopback;
        l.ReportFolder = temp_->Path() / "loopback-reports";
        loopback_ = new HeadlessMatchResult(HeadlessMatchRunner(l, content).Run());
    }
    static void TearDownTestSuite() {
        for (HeadlessMatchResult* r : {first_, again_, otherAi_, replay_, loopback_}) delete r;
        delete watch_;
        delete temp_;
    }
    static bool FullMatch() { return limit_ >= HeadlessMatchSettings::DefaultTickLimit; }

    static ::Veltor::Testing::TempDirectory* temp_;
    static int32_t limit_;
    static MatchWatch* watch_;
    static HeadlessMatchResult* first_;
    static HeadlessMatchResult* again_;
    static HeadlessMatchResult* otherAi_;
    static HeadlessMatchResult* replay_;
    static HeadlessMatchResult* loopback_;
};
::Veltor::Testing::TempDirectory* SampleDuelMatch::temp_ = nullptr;
int32_t SampleDuelMatch::limit_ = 0;
MatchWatch* SampleDuelMatch::watch_ = nullptr;
HeadlessMatchResult* SampleDuelMatch::first_ = nullptr;
HeadlessMatchResult* SampleDuelMatch::again_ = nullptr;
HeadlessMatchResult* SampleDuelMatch::otherAi_ = nullptr;
HeadlessMatchResult* SampleDuelMatch::replay_ = nullptr;
HeadlessMatchResult* SampleDuelMatch::loopback_ = nullptr;

TEST_F(SampleDuelMatch, EachBotBuildsABaseGathersMakesUnitsAndFormsASquad) {
    const HeadlessMatchResult& m = *first_;
    ASSERT_TRUE(m.Succeeded());
    ASSERT_EQ(m.Bots.size(), 2u);
    for (const BotMatchCounters& bot : m.Bots) {
        SCOPED_TRACE(bot.Slot);
        for (const char* kind : {"-generator", "-refinery", "-factory"})
            EXPECT_TRUE(watch_->Owned(bot.Slot, kind)) << kind;
        EXPECT_GE(bot.StructuresPlaced, 3);
        EXPECT_GT(bot.ResourcesDelivered, 4 * 20 * 25);
        // More than the one unit a factory made before its exit stayed blocked.
        EXPECT_GE(bot.UnitsMade, 4);
        EXPECT_GE(watch_->LargestSquad[bot.Slot], 4) << "the main attack's minimum";
    }
}

TEST_F(SampleDuelMatch, TheBotsFightAndOneIsEliminatedWellInsideTheLimit) {
    const HeadlessMatchResult& m = *first_;
    ASSERT_TRUE(m.Succeeded());
    std::multiset<int32_t> outcomes;
    for (const BotMatchCounters& bot : m.Bots) {
        EXPECT_GT(bot.DamageDealt, 0) << bot.Slot;
        outcomes.insert(bot.Outcome);
    }
    if (!FullMatch()) GTEST_SKIP() << "a match shortened to " << limit_ << " ticks ends before the outcome";
    ASSERT_TRUE(m.OutcomeTick.has_value());
    EXPECT_LT(*m.OutcomeTick, HeadlessMatchSettings::DefaultTickLimit / 2);
    EXPECT_FALSE(m.LimitReached);
    // One won (1), the other lost (2).
    EXPECT_EQ(outcomes, (std::multiset<int32_t>{1, 2}));
}

TEST_F(SampleDuelMatch, EqualSeedsGiveEqualHashesAndAnotherAiSeedAnotherCommandStream) {
    ASSERT_EQ(first_->TickHashes.size(), static_cast<std::size_t>(first_->Ticks));
    EXPECT_EQ(again_->TickHashes, first_->TickHashes);
    EXPECT_EQ(again_->OutcomeTick, first_->OutcomeTick);
    EXPECT_EQ(again_->CommandStreamHash, first_->CommandStreamHash);
    EXPECT_NE(otherAi_->CommandStreamHash, first_->CommandStreamHash);
}

TEST_F(SampleDuelMatch, TheReplayPlaysBackBitExactWithoutTheBots) {
    const HeadlessMatchResult& r = *replay_;
    ASSERT_TRUE(r.Succeeded()) << *r.DesyncFrame;
    EXPECT_EQ(r.TickHashes, first_->TickHashes);
    EXPECT_EQ(r.FinalHash, first_->FinalHash);
    EXPECT_EQ(r.OutcomeTick, first_->OutcomeTick);
    EXPECT_EQ(watch_->ControlledInReplay, 0);
}

TEST_F(SampleDuelMatch, ALoopbackGameEndsWithoutADesync) {
    const HeadlessMatchResult& l = *loopback_;
    ASSERT_TRUE(l.Succeeded()) << *l.DesyncFrame;
    EXPECT_FALSE(fs::exists(temp_->Path() / "loopback-reports"));
    ASSERT_EQ(l.TickHashes.size(), static_cast<std::size_t>(l.Ticks));
    EXPECT_EQ(l.ObserverHashes, l.TickHashes);
    // The same match as the local one: the game host changes nothing.
    EXPECT_EQ(l.TickHashes, first_->TickHashes);
    if (FullMatch()) {
        EXPECT_TRUE(l.OutcomeTick.has_value());
    }
}

} // namespace SampleBotMatchTests
} // namespace Veltor::Common
