// The frontier package's striker as its rules make it: its striking attack
// throws its charges as beams at an enemy beside it and waits for them to
// come back; its overload, where it stands or on a cell it drives to,
// pulses, bursts and ends it; the holder holds its beam on an enemy in its
// reach; and the computers of both factions build strikers, strike and
// overload. The scenes place the units in a match of
// two passive computers, where nothing else moves; what they look at is
// read while the match's world lives (it is gone once the scene returns).

#include "FrontierPackage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/Spawners/DelayedRemoval.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchReport.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Mods.Tesk/Rules/Combat/AiSelfEffectManagerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviour.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>

namespace Veltor::Tesk {
namespace FrontierCombatTests {

namespace fs = std::filesystem;

using Testing::FrontierFolder;
using Testing::RegisterFrontierModules;

int64_t Count(const Common::BotMatchCounters& bot, std::string_view kind) {
    const auto found = bot.Activity.find(kind);
    return found == bot.Activity.end() ? 0 : found->second;
}

int32_t Lost(const SimEntity& e) {
    const Common::Health& health = e.Get<Common::Health>();
    return health.MaxHitPoints() - health.HitPoints();
}

bool IsFlare(const SimEntity& e) { return e.DescriptorName() == "striker-flare"; }

int32_t Flares(SimulationWorld& world) {
    int32_t flares = 0;
    for (auto [entity, removal] : world.Components().All<Common::DelayedRemoval>())
        if (IsFlare(*entity) && entity->InWorld()) ++flares;
    return flares;
}

int32_t Beams(const SimulationWorld& world) {
    int32_t beams = 0;
    for (const std::unique_ptr<WorldEffect>& effect : world.Effects())
        if (TypeCast<RangeLimitedBehaviour>(effect.get()) != nullptr) ++beams;
    return beams;
}

class FrontierCombat : public ::testing::Test {
protected:
    using Observer = std::function<void(SimulationWorld& world, int32_t call)>;

    static void SetUpTestSuite() {
        content_ = std::make_shared<Common::HeadlessMatchContent>(FrontierFolder(), &RegisterFrontierModules);
    }
    static void TearDownTestSuite() { content_.reset(); }

    // Two passive computers on Duel, the Northern Dominion in the first
    // seat; the observer is called after every tick with the count of calls
    // so far (1 for the first).
    static Common::HeadlessMatchResult Scene(int32_t ticks, const Observer& observer) {
        Common::HeadlessMatchSettings settings;
        settings.ContentFolder = content_->Folder();
        settings.Map = "Duel";
        settings.GameSeed = 5;
        settings.TickLimit = ticks;
        settings.Bots = {{"Multi0", "dominion", "passive"}, {"Multi1", "covenant", "passive"}};
        Common::HeadlessMatchRunner runner(settings, content_);
        int32_t calls = 0;
        runner.SetTickObserver([&](SimulationWorld& world, int32_t) { observer(world, ++calls); });
        return runner.Run();
    }

    // A kind of the package made in the world for the seat's participant;
    // the world owns it.
    static SimEntity* Place(SimulationWorld& world, const std::string& kind, std::string_view seat, PackedCell cell) {
        ParticipantObject* owner = nullptr;
        for (ParticipantObject* p : world.Participants())
            if (p->InternalName() == seat) owner = p;
        if (owner == nullptr) throw KeyNotFoundError(std::string(seat));
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<Common::LocationInit>(cell));
        return world.CreateEntity(true, kind, inits).get();
    }

    // The command as the world hands it to the striker's effect.
    static void Give(SimEntity& striker, const CommandRecord& command) {
        striker.Get<TimedSelfEffectComponent>().ReceiveCommand(striker, command);
    }

    static std::shared_ptr<Common::HeadlessMatchContent> content_;
};

std::shared_ptr<Common::HeadlessMatchContent> FrontierCombat::content_;

// Three charges go as three beams in quick succession, 45 each, at an enemy
// building beside it; then the striker waits, and the first charge back (50
// ticks after the last strike) starts a new cycle.
TEST_F(FrontierCombat, AStrikerThrowsItsChargesAsBeamsAtAnEnemyBesideItAndWaitsForThemToComeBack) {
    SimEntity* striker = nullptr;
    SimEntity* generator = nullptr;
    std::map<int32_t, int32_t> lostAt;
    int32_t mostBeams = 0;
    int32_t fewestCharges = 3;
    const Common::HeadlessMatchResult result = Scene(120, [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            striker = Place(world, "striker", "Multi0", PackedCell(20, 12));
            generator = Place(world, "covenant-generator", "Multi1", PackedCell(21, 12));
        }
        lostAt[call] = Lost(*generator);
        mostBeams = std::max(mostBeams, Beams(world));
        fewestCharges = std::min(fewestCharges, striker->Get<StrikingAttackComponent>().Charges());
    });
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(lostAt[45], 3 * 45) << "the first cycle: three strikes";
    EXPECT_EQ(lostAt[60], 3 * 45) << "then it waits for a charge";
    EXPECT_EQ(lostAt[120] % 45, 0);
    EXPECT_GT(lostAt[120], 3 * 45) << "a charge came back and struck";
    EXPECT_EQ(fewestCharges, 0);
    EXPECT_GE(mostBeams, 1) << "the arcs are the module's short-lived beams";
    EXPECT_EQ(Count(result.Bots[0], Common::MatchActivity::Strike), lostAt[120] / 45);
}

// Sent to attack an enemy out of its reach, the striker drives there and
// strikes; what its own scan finds beyond its reach it leaves (the mended
// fault: the strikes ended at once out of reach, so a striker sent to
// attack did nothing).
TEST_F(FrontierCombat, AStrikerSentToAttackDrivesIntoItsReachAndStrikes) {
    for (const bool commanded : {true, false}) {
        SCOPED_TRACE(commanded ? "sent" : "left alone");
        SimEntity* striker = nullptr;
        SimEntity* generator = nullptr;
        int32_t lost = 0;
        int32_t startX = 0;
        int32_t movedCells = 0;
        const Common::HeadlessMatchResult result = Scene(150, [&](SimulationWorld& world, int32_t call) {
            if (call == 1) {
                striker = Place(world, "striker", "Multi0", PackedCell(18, 12));
                generator = Place(world, "covenant-generator", "Multi1", PackedCell(24, 12));
                startX = 18;
            } else if (call == 2 && commanded) {
                striker->Get<StrikingAttackComponent>().AttackTarget(
                    CommandTarget::Entity(generator->shared_from_this()), Common::AttackSource::Command, false, true,
                    false, std::nullopt);
            }
            lost = Lost(*generator);
            movedCells = striker->Location().X() - startX;
        });
        ASSERT_TRUE(result.Succeeded());
        if (commanded) {
            EXPECT_GE(movedCells, 3) << "it drove up to the generator";
            EXPECT_GE(lost, 3 * 45);
            EXPECT_EQ(lost % 45, 0);
        } else {
            EXPECT_EQ(movedCells, 0);
            EXPECT_EQ(lost, 0);
        }
    }
}

// Set off where it stands, the overload lights a flare, pulses at the
// enemies round it (its own side is spared until the burst), and 100 ticks
// later bursts and ends the striker; the flare goes on its own. Aimed at a
// cell, the striker first drives there. Buildings on either side stand
// still for the pulses and the burst.
TEST_F(FrontierCombat, AnOverloadWhereItStandsOrOnACellPulsesThenBurstsAndEndsTheStriker) {
    struct Case {
        const char* name;
        bool targeted;
    };
    for (const Case& c : {Case{"in place", false}, Case{"on a cell", true}}) {
        SCOPED_TRACE(c.name);
        const PackedCell start(20, 12);
        const PackedCell goal(24, 12);
        const PackedCell at = c.targeted ? goal : start;
        SimEntity* striker = nullptr;
        SimEntity* enemy = nullptr;
        SimEntity* friendly = nullptr;
        std::optional<int32_t> startedAt;
        std::optional<int32_t> endedAt;
        std::optional<PackedCell> startedOn;
        int32_t enemyLostBeforeBurst = 0;
        int32_t friendlyLostBeforeBurst = 0;
        int32_t friendlyLost = 0;
        int32_t mostFlares = 0;
        int32_t flaresAtEnd = 0;
        bool inPlaceOfferedAfterStart = true;
        const Common::HeadlessMatchResult result = Scene(320, [&](SimulationWorld& world, int32_t call) {
            if (call == 1) {
                striker = Place(world, "striker", "Multi0", start);
                enemy = Place(world, "covenant-generator", "Multi1", PackedCell(at.X() + 1, at.Y()));
                friendly = Place(world, "dominion-generator", "Multi0", PackedCell(at.X() - 2, at.Y()));
            } else if (call == 2) {
                if (c.targeted)
                    Give(*striker, CommandRecord::CreateWithTarget(
                                       std::string(TimedSelfEffectComponent::TargetedCommand),
                                       striker->shared_from_this(), CommandTarget::Cell(*world.Map(), goal, 0), false));
                else
                    Give(*striker, CommandRecord::CreateBasic(std::string(TimedSelfEffectComponent::InPlaceCommand),
                                                              striker->shared_from_this(), false));
            }
            if (!startedAt && striker->Get<TimedSelfEffectComponent>().Used()) {
                startedAt = call;
                startedOn = striker->Location();
                inPlaceOfferedAfterStart = false;
                for (const auto& rule : striker->Get<TimedSelfEffectComponent>().GetTargetRules(*striker))
                    if (rule->CommandName() == TimedSelfEffectComponent::InPlaceCommand)
                        inPlaceOfferedAfterStart = true;
            }
            if (!endedAt && striker->IsDead()) endedAt = call;
            if (!endedAt) {
                enemyLostBeforeBurst = Lost(*enemy);
                friendlyLostBeforeBurst = Lost(*friendly);
            }
            friendlyLost = Lost(*friendly);
            mostFlares = std::max(mostFlares, Flares(world));
            flaresAtEnd = Flares(world);
        });
        ASSERT_TRUE(result.Succeeded());
        ASSERT_TRUE(startedAt.has_value());
        ASSERT_TRUE(endedAt.has_value());
        EXPECT_EQ(*startedOn, at);
        if (c.targeted) {
            EXPECT_GT(*startedAt, 10) << "it drove there first";
        } else {
            EXPECT_EQ(*startedAt, 3) << "the command's next tick";
        }
        EXPECT_FALSE(inPlaceOfferedAfterStart);
        // Started on tick s, it counts 1 on s and ends on s + 99; the burst
        // and the kill come at the end of that frame.
        EXPECT_EQ(*endedAt - *startedAt, 99);
        EXPECT_GT(enemyLostBeforeBurst, 0) << "the pulses";
        EXPECT_EQ(friendlyLostBeforeBurst, 0) << "the pulses spare its own side";
        EXPECT_GT(friendlyLost, 0) << "the burst does not";
        EXPECT_EQ(mostFlares, 1);
        EXPECT_EQ(flaresAtEnd, 0) << "the flare goes after six seconds";
        EXPECT_EQ(Count(result.Bots[0], Common::MatchActivity::SelfEffect), 1);
    }
}

// The holder's attack holds an enemy in its reach and fires at it by
// itself: a beam of 30 each second (its weapon's reload), every one landing
// whole.
TEST_F(FrontierCombat, AHolderHoldsAnEnemyInReachAndBurnsItEverySecond) {
    SimEntity* holder = nullptr;
    SimEntity* generator = nullptr;
    bool heldTheGenerator = false;
    int32_t lost = 0;
    int32_t mostBeams = 0;
    const Common::HeadlessMatchResult result = Scene(110, [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            holder = Place(world, "holder", "Multi0", PackedCell(20, 12));
            generator = Place(world, "covenant-generator", "Multi1", PackedCell(24, 12));
        }
        const HoldingAttackComponent& attack = holder->Get<HoldingAttackComponent>();
        if (attack.CurrentTarget().Kind() == TargetKind::Entity &&
            attack.CurrentTarget().TargetEntity().get() == generator)
            heldTheGenerator = true;
        lost = Lost(*generator);
        mostBeams = std::max(mostBeams, Beams(world));
    });
    ASSERT_TRUE(result.Succeeded());
    EXPECT_TRUE(heldTheGenerator);
    EXPECT_EQ(lost % 30, 0) << lost;
    EXPECT_GE(lost, 3 * 30) << "a beam a second";
    EXPECT_LE(lost, 5 * 30);
    EXPECT_GE(mostBeams, 1);
}

// The computers of both factions build strikers, strike and overload:
// skirmishes on a few seeds, each faction in either seat, end by a
// decision, and over them each faction did both. A skirmish may run past
// twenty minutes; one that reaches the limit has stalled.
TEST_F(FrontierCombat, InSkirmishesOfComputersEachFactionStrikesAndOverloads) {
    std::map<std::string, std::map<std::string, int64_t, std::less<>>> byFaction;
    for (int32_t seed = 1; seed <= 3; ++seed)
        for (const bool dominionFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (dominionFirst ? ", dominion first" : ""));
            Common::HeadlessMatchSettings settings;
            settings.ContentFolder = content_->Folder();
            settings.Map = "Duel";
            settings.GameSeed = seed;
            settings.TickLimit = 45000;
            settings.Bots = {{"", dominionFirst ? "dominion" : "covenant", ""},
                             {"", dominionFirst ? "covenant" : "dominion", ""}};
            const Common::HeadlessMatchResult result = Common::HeadlessMatchRunner(settings, content_).Run();
            ASSERT_TRUE(result.Succeeded());
            EXPECT_EQ(Common::HeadlessMatchReport::EndingWord(result), "every bot decided");
            for (const Common::BotMatchCounters& bot : result.Bots)
                for (const auto& [kind, count] : bot.Activity) byFaction[bot.FactionPlayed][kind] += count;
        }
    for (const char* faction : {"dominion", "covenant"})
        for (std::string_view kind : {Common::MatchActivity::Strike, Common::MatchActivity::SelfEffect}) {
            const auto& counts = byFaction[faction];
            const auto found = counts.find(kind);
            EXPECT_TRUE(found != counts.end() && found->second >= 1) << faction << " " << kind;
        }
}

// The hard computers put a holder by their bases, and the holders take
// aim at what comes; the match is decided all the same.
TEST_F(FrontierCombat, TheHardComputersBuildHoldersThatHoldTheirAttackers) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = content_->Folder();
    settings.Map = "Duel";
    settings.GameSeed = 2;
    settings.Bots = {{"", "dominion", "hard"}, {"", "covenant", "hard"}};
    Common::HeadlessMatchRunner runner(settings, content_);
    std::set<uint32_t> holders;
    std::set<uint32_t> holding;
    runner.SetTickObserver([&](SimulationWorld& world, int32_t) {
        for (auto [entity, attack] : world.Components().All<HoldingAttackComponent>()) {
            holders.insert(entity->ID());
            if (attack->CurrentTarget().Kind() != TargetKind::None) holding.insert(entity->ID());
        }
    });
    const Common::HeadlessMatchResult result = runner.Run();
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(Common::HeadlessMatchReport::EndingWord(result), "every bot decided");
    EXPECT_GE(holders.size(), 2u) << "a holder for each";
    EXPECT_GE(holding.size(), 1u);
}

TEST(AiSelfEffectManagerConfig, RuleLoadRejectsImpossibleSettingsNamingThem) {
    struct Case {
        const char* setting;
        void (*set)(AiSelfEffectManagerConfig&);
    };
    for (const Case& c : {Case{"CheckInterval", [](AiSelfEffectManagerConfig& k) { k.CheckInterval = 0; }},
                          Case{"ScanRadius", [](AiSelfEffectManagerConfig& k) { k.ScanRadius = -1; }},
                          Case{"EnemyCount", [](AiSelfEffectManagerConfig& k) { k.EnemyCount = 0; }}}) {
        SCOPED_TRACE(c.setting);
        AiSelfEffectManagerConfig config;
        c.set(config);
        try {
            config.CheckSettings("Player");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.setting), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(AiSelfEffectManagerConfig().CheckSettings("Player"));
}

} // namespace FrontierCombatTests
} // namespace Veltor::Tesk
