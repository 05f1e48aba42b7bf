// The outpost package's carrying: its carryall, trooper and bunker, loaded
// from the package as a player meets them. A match of two passive
// computers on Duel is the stage: on its first tick the test puts a
// carryall (with its two troopers aboard), a third trooper beside it and,
// at the other side's base, a bunker (manned as it is placed) with an
// enemy scout in its reach; the trooper boards, the carryall unloads all
// three, the bunker's troopers fire from its ports. Then the skirmish
// computer's unload module on a carryall placed near the enemy and one at
// home, and a match of two skirmish computers, which build and use them all
// themselves.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntity.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttack.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {
namespace OutpostCarryingTests {

namespace fs = std::filesystem;

fs::path OutpostPackage() { return fs::path(VELTOR_SOURCE_DIR) / "content" / "outpost"; }

void RegisterOutpostTypes(TypeRegistry& registry) {
    Common::HeadlessMatchContent::RegisterEngineAndCommon(registry);
    registry.AddModule("Veltor.Mods.Yarv2", &Yarv2::RegisterTypes);
}

std::shared_ptr<Common::HeadlessMatchContent> OutpostContent() {
    static std::shared_ptr<Common::HeadlessMatchContent> content =
        std::make_shared<Common::HeadlessMatchContent>(OutpostPackage(), &RegisterOutpostTypes);
    return content;
}

int64_t ActivityOf(const Common::BotMatchCounters& bot, std::string_view kind) {
    const auto found = bot.Activity.find(kind);
    return found == bot.Activity.end() ? 0 : found->second;
}

SimEntity* FirstOwned(SimulationWorld& world, const ParticipantObject& owner, std::string_view kind) {
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity->Owner() == &owner && entity->DescriptorName() == kind) return &*entity;
    return nullptr;
}

std::shared_ptr<SimEntity> Place(SimulationWorld& world, ParticipantObject& owner, std::string name, PackedCell cell) {
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>(owner));
    inits.Add(std::make_shared<Common::LocationInit>(cell));
    return world.CreateEntity(true, std::move(name), inits);
}

// What the staged match saw, tick by tick.
struct Stage {
    std::shared_ptr<SimEntity> carryall, rider, bunker, scout;
    int32_t mostAboard = 0;
    int32_t bunkerAboard = 0;
    std::size_t bunkerGunners = 0;
    bool emptied = false;
    bool riderAlive = false;
    bool scoutHurt = false;
    bool unloadOrdered = false;
    int32_t riderBackTick = 0;

    void Look(SimulationWorld& world, int32_t tick) {
        if (tick == 1) Set(world);
        if (!carryall) return;
        const CarrierHold& hold = carryall->Get<CarrierHold>();
        mostAboard = std::max(mostAboard, hold.PassengerCount());
        if (tick == 1 + 1) {
            bunkerAboard = bunker->Get<CarrierHold>().PassengerCount();
            bunkerGunners = bunker->Get<PortFireAttack>().Passengers().size();
        }
        emptied = hold.IsEmpty();
        riderAlive = !rider->IsDead();
        // Once the rider is in, the carryall's unload order, as a player
        // gives it.
        if (!unloadOrdered && hold.Carries(*rider)) {
            const CommandRecord unload = CommandRecord::CreateBasic(std::string(CarrierHold::UnloadCommand),
                                                                    carryall->shared_from_this(), false);
            carryall->Get<CarrierHold>().OnCommand(*carryall, unload);
            unloadOrdered = true;
        }
        if (unloadOrdered && riderBackTick == 0 && rider->InWorld()) riderBackTick = tick;
        if (scoutHurt) return;
        if (scout->IsDead() || scout->Destroyed()) {
            scoutHurt = true;
        } else if (const auto* health = scout->GetOrDefault<Common::Health>()) {
            scoutHurt = health->HitPoints() < health->MaxHitPoints();
        }
    }

    void Set(SimulationWorld& world) {
        ParticipantObject* first = nullptr;
        ParticipantObject* second = nullptr;
        for (ParticipantObject* p : world.Participants()) {
            if (p->InternalName() == "Multi0") first = p;
            if (p->InternalName() == "Multi1") second = p;
        }
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        SimEntity* hq = FirstOwned(world, *first, "vanguard-hq");
        SimEntity* enemyHq = FirstOwned(world, *second, "syndicate-hq");
        ASSERT_NE(hq, nullptr);
        ASSERT_NE(enemyHq, nullptr);
        const PackedCell at = hq->Location();
        carryall = Place(world, *first, "vanguard-carryall", PackedCell(at.X(), at.Y() + 4));
        rider = Place(world, *first, "vanguard-trooper", PackedCell(at.X() + 2, at.Y() + 4));
        const PackedCell there = enemyHq->Location();
        bunker = Place(world, *second, "syndicate-bunker", PackedCell(there.X() - 5, there.Y()));
        scout = Place(world, *first, "vanguard-scout", PackedCell(there.X() - 8, there.Y()));
        const CommandRecord enter =
            CommandRecord::CreateWithTarget(std::string(CarriedEntity::EnterCommand), rider->shared_from_this(),
                                            CommandTarget::Entity(carryall->shared_from_this()), false);
        rider->Get<CarriedEntity>().OnCommand(*rider, enter);
    }
};

// The staged match: the trooper boards the carryall with its two, the
// carryall sets all three down, alive, on the cells around it; the bunker's
// two troopers shoot the scout from the ports. The match reports the
// unloads and the port fire for the owners.
TEST(OutpostCarrying, ATrooperBoardsTheCarryallWhichUnloadsAllAndABunkerFiresFromItsPorts) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = OutpostPackage();
    settings.Map = "Duel";
    settings.GameSeed = 5;
    settings.TickLimit = 600;
    settings.Bots = {{"", "vanguard", "passive"}, {"", "syndicate", "passive"}};
    Stage stage;
    Common::HeadlessMatchRunner runner(settings, OutpostContent());
    runner.SetTickObserver([&stage](SimulationWorld& world, int32_t tick) { stage.Look(world, tick); });
    const Common::HeadlessMatchResult result = runner.Run();
    ASSERT_TRUE(result.Succeeded());
    ASSERT_EQ(result.Bots.size(), 2u);
    ASSERT_TRUE(stage.carryall);

    EXPECT_EQ(stage.mostAboard, 3) << "the two it came with and the one that boarded";
    EXPECT_TRUE(stage.unloadOrdered);
    EXPECT_GT(stage.riderBackTick, 0) << "the boarded trooper is back on the map";
    EXPECT_TRUE(stage.emptied);
    EXPECT_TRUE(stage.riderAlive);
    EXPECT_EQ(ActivityOf(result.Bots[0], "unload"), 3);

    EXPECT_EQ(stage.bunkerAboard, 2) << "manned as it was placed";
    EXPECT_EQ(stage.bunkerGunners, 2u) << "each at a port";
    EXPECT_GT(ActivityOf(result.Bots[1], "port fire"), 0);
    EXPECT_TRUE(stage.scoutHurt);
}

// The unload module of the skirmish computer: its carryall brought next to
// the enemy's base is stopped and emptied; the one at home keeps its
// troopers.
TEST(OutpostCarrying, TheComputerEmptiesACarryallNearTheEnemyAndKeepsTheOneAtHomeLoaded) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = OutpostPackage();
    settings.Map = "Duel";
    settings.GameSeed = 5;
    settings.TickLimit = 200;
    settings.Bots = {{"", "vanguard", "skirmish"}, {"", "syndicate", "passive"}};
    std::shared_ptr<SimEntity> near, home;
    int32_t nearLeft = -1, homeFewest = 99;
    Common::HeadlessMatchRunner runner(settings, OutpostContent());
    runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
        if (tick == 1) {
            ParticipantObject* first = nullptr;
            ParticipantObject* second = nullptr;
            for (ParticipantObject* p : world.Participants()) {
                if (p->InternalName() == "Multi0") first = p;
                if (p->InternalName() == "Multi1") second = p;
            }
            ASSERT_TRUE(first != nullptr && second != nullptr);
            const SimEntity* hq = FirstOwned(world, *first, "vanguard-hq");
            const SimEntity* enemyHq = FirstOwned(world, *second, "syndicate-hq");
            ASSERT_TRUE(hq != nullptr && enemyHq != nullptr);
            near = Place(world, *first, "vanguard-carryall",
                         PackedCell(enemyHq->Location().X() - 4, enemyHq->Location().Y()));
            home = Place(world, *first, "vanguard-carryall", PackedCell(hq->Location().X(), hq->Location().Y() + 4));
        }
        if (!near) return;
        if (!near->IsDead() && !near->Destroyed()) nearLeft = near->Get<CarrierHold>().PassengerCount();
        if (!home->IsDead() && !home->Destroyed())
            homeFewest = std::min(homeFewest, home->Get<CarrierHold>().PassengerCount());
    });
    const Common::HeadlessMatchResult result = runner.Run();
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(nearLeft, 0);
    EXPECT_EQ(homeFewest, 2);
    EXPECT_EQ(ActivityOf(result.Bots[0], "unload"), 2);
}

// The skirmish computers of both factions build carryalls, barracks and
// bunkers themselves: each orders its carryalls to set troopers down (the
// unload module), the bunkers fire from their ports, and the matches end by
// a decision. One match may see a side beaten before it fields them, so a
// few seeds are played, each faction in either seat.
TEST(OutpostCarrying, TheSkirmishComputersUnloadTheirCarryallsAndManTheirBunkers) {
    std::map<std::string, int64_t> unloads;
    int64_t portFire = 0;
    int64_t ordered = 0;
    for (int32_t seed = 1; seed <= 3; ++seed)
        for (const bool vanguardFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (vanguardFirst ? ", vanguard first" : ""));
            Common::HeadlessMatchSettings settings;
            settings.ContentFolder = OutpostPackage();
            settings.Map = "Duel";
            settings.GameSeed = seed;
            settings.Bots = {{"", vanguardFirst ? "vanguard" : "syndicate", "skirmish"},
                             {"", vanguardFirst ? "syndicate" : "vanguard", "skirmish"}};
            const Common::HeadlessMatchResult result = Common::HeadlessMatchRunner(settings, OutpostContent()).Run();
            ASSERT_TRUE(result.Succeeded());
            ASSERT_EQ(result.Bots.size(), 2u);
            EXPECT_TRUE(result.OutcomeTick.has_value()) << "every bot decided";
            EXPECT_FALSE(result.LimitReached);
            for (const Common::BotMatchCounters& bot : result.Bots) {
                unloads[bot.FactionPlayed] += ActivityOf(bot, "unload");
                portFire += ActivityOf(bot, "port fire");
            }
            // The unloads were ordered, not only riders thrown out of wrecks.
            ordered += std::count_if(result.CommandLog.begin(), result.CommandLog.end(), [](const std::string& line) {
                return line.ends_with(" " + std::string(CarrierHold::UnloadCommand));
            });
        }
    EXPECT_GT(unloads["vanguard"], 0);
    EXPECT_GT(unloads["syndicate"], 0);
    EXPECT_GT(portFire, 0);
    EXPECT_GT(ordered, 0);
}

} // namespace OutpostCarryingTests
} // namespace Veltor::Yarv2
