/*
 * Follows a service order from targeting to action, for entities that are damaged or whose
 * ammunition pools are not at capacity. ServiceWorld supplies shared configs and builds units and
 * buildings from hand-made component lists. The tests then take the path of a real order: a
 * targeting rule accepts or refuses a building and picks a cursor, a command record is answered
 * with a voice or silence, and receiving that record queues a resupply action or nothing. Host
 * lookup is tried apart from orders. Configs are changed before the units that use them are built.
 */
#include "Veltor.Mods.Common/HostServices/ServiceHostCommandComponent.h"
#include "Veltor.Mods.Common/HostServices/ServiceNearProviderComponent.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostTargeting.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHost.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMender.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMenderConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <deque>

namespace Veltor::Common {
namespace ServiceHostCommandTests {

// The alt modifier is what the force flag waits for. ForceModifier is a different one, and the
// enemy pad case shows that it opens nothing.
constexpr int32_t ForceMove = CommandTargetRule::ForceAltModifier;

// Holds the configs next to the world, so one test can adjust a config and build several entities
// from it. Both service configs name the same single host, which lets a building fail by name, by
// owner or by lacking a mender, each independently of the others.
struct ServiceWorld : Testing::GroundWorld {
    ServiceWorld() {
        // With a maximum of 100, Served(50) is damaged and Served(100) needs no repair.
        health.HitPoints = 100;
        command.HostNames = {"pad"};
        near.HostNames = {"pad"};
        // Capacity and starting rounds are equal, so a new unit has no need of ammunition until a
        // test changes its count.
        pool.RoundCapacity = 4;
        pool.StartingRounds = 4;
    }
    // A ground unit of the viewer with the given hit points, a full pool of
    // four rounds refilled at pads, and both service commands.
    SimEntity* Served(int32_t hitPoints, PackedCell cell = PackedCell(2, 2)) {
        // The hit points are set before the unit exists, so it enters the world already damaged
        // and no test has to hurt it first.
        std::vector<std::unique_ptr<Object>> parts;
        auto hp = std::make_unique<Health>(&health, nullptr);
        hp->SetHitPoints(hitPoints);
        parts.push_back(std::move(hp));
        parts.push_back(std::make_unique<AmmoPool>(pool));
        parts.push_back(std::make_unique<ReloadAtHost>(reload));
        parts.push_back(std::make_unique<ServiceHostCommandComponent>(command));
        auto* e = Unit(viewer, cell, std::move(parts));
        return e;
    }
    // A host (with a mender) or another building of the owner at the cell.
    SimEntity* Building(const char* name, ParticipantObject* owner, PackedCell cell, bool mender = true) {
        std::vector<std::unique_ptr<Object>> parts;
        // Cells are 1024 units wide and the extra 512 puts the building in the middle: cell (4, 4)
        // gives 4608, 4608.
        parts.push_back(std::make_unique<Testing::Spot>(Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0)));
        // Leaving out the mender makes a building with the right name that still does not count as
        // a host.
        if (mender) parts.push_back(std::make_unique<HostMender>(&menderConfig));
        return File(World().CreateEntityInWorld(name, std::move(parts)), owner);
    }
    static ServiceHostCommandComponent& Command(SimEntity* e) { return e->Get<ServiceHostCommandComponent>(); }
    // Returns the first rule the component offers, or null when it offers none, which is how an
    // excluded entity shows itself. It takes the base type so that both service components can be
    // passed.
    static std::shared_ptr<CommandTargetRule> Rule(ServiceHostCommandBase& c, SimEntity* e) {
        for (const std::shared_ptr<CommandTargetRule>& rule : c.GetTargetRules(*e)) return rule;
        return nullptr;
    }
    // Folds the two results of CanTarget into one value: nullopt when the target is refused,
    // otherwise the cursor written to the out parameter. A refusal thus stays distinct from an
    // accepted target with the blocked cursor.
    static std::optional<std::string> Pointer(CommandTargetRule& rule, SimEntity* self, SimEntity* target,
                                              int32_t modifiers) {
        std::string pointer;
        if (!rule.CanTarget(*self, CommandTarget::Entity(target->shared_from_this()), modifiers, pointer))
            return std::nullopt;
        return pointer;
    }
    static CommandRecord Record(std::string_view name, SimEntity* self, SimEntity* target) {
        return CommandRecord::CreateWithTarget(std::string(name), self->shared_from_this(),
                                               CommandTarget::Entity(target->shared_from_this()), true);
    }
    // Tells the entity's components of the flag levels.
    static void SetFlag(SimEntity* e, const std::string& name, int32_t level) {
        // The observers are called directly with a table holding just this flag. Nothing is
        // granted to the entity, so there is no token to revoke, and a later call with level 0
        // switches the flag off again.
        StateFlagLevels levels;
        levels.Add(name, level);
        for (const FlagObserverSource& source : e->All<FlagObserverSource>())
            for (const FlagObserver& observer : source.FlagObservers()) (*observer.Notifier)(*e, levels);
    }

    HealthConfig health;
    AmmoPoolConfig pool;
    ReloadAtHostConfig reload;
    HostMenderConfig menderConfig;
    ServiceHostCommandConfig command;
    ServiceNearProviderComponentConfig near;
};

TEST(ServiceHostCommandTest, TheTargeterTakesAlliedHostsAndShowsWhetherTheEntityNeedsThem) {
    ServiceWorld w;
    // The expression goes into the config before any unit is built, so the components are
    // constructed with it in place.
    w.command.ForceFlag = std::make_shared<const FlagExpression>("docked");
    SimEntity* hurt = w.Served(50);
    SimEntity* whole = w.Served(100, PackedCell(3, 2));
    SimEntity* ownPad = w.Building("pad", w.viewer, PackedCell(4, 4));
    SimEntity* allyPad = w.Building("pad", w.ally, PackedCell(5, 4));
    SimEntity* enemyPad = w.Building("pad", w.enemy, PackedCell(5, 5));
    SimEntity* barracks = w.Building("barracks", w.viewer, PackedCell(4, 5));

    struct Case {
        const char* what;
        SimEntity* self;
        SimEntity* target;
        bool forceFlag;
        int32_t modifiers;
        std::optional<std::string> pointer;
    };
    // Both cursors mean that the target is accepted. The second one tells the player that the host
    // is valid but the unit has nothing to be serviced.
    const std::string& enter = w.command.Cursor;
    const std::string& blocked = w.command.SecondCursor;
    // With the flag off, a host of the viewer or an ally is accepted by a plain click. With it on,
    // the same click is refused even for a damaged unit, and force-move brings the enter cursor
    // back. Force-move does not turn the barracks into a host.
    const Case cases[] = {
        {"own pad, damaged", hurt, ownPad, false, 0, enter},
        {"allied pad", hurt, allyPad, false, 0, enter},
        {"needs nothing", whole, ownPad, false, 0, blocked},
        {"enemy pad", hurt, enemyPad, false, 0, std::nullopt},
        {"enemy pad, forced", hurt, enemyPad, false, CommandTargetRule::ForceModifier, std::nullopt},
        {"not a host", hurt, barracks, false, 0, std::nullopt},
        {"force flag, no force-move", hurt, ownPad, true, 0, std::nullopt},
        {"force flag, force-move", hurt, ownPad, true, ForceMove, enter},
        {"force flag, force-move, not a host", hurt, barracks, true, ForceMove, std::nullopt},
    };
    for (const Case& c : cases) {
        // The level is told for each row, zero included, because the rows share the same two units
        // and would otherwise inherit the flag from the row before.
        ServiceWorld::SetFlag(c.self, "docked", c.forceFlag ? 1 : 0);
        auto rule = ServiceWorld::Rule(ServiceWorld::Command(c.self), c.self);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->Priority(), 5);
        EXPECT_EQ(ServiceWorld::Pointer(*rule, c.self, c.target, c.modifiers), c.pointer) << c.what;
    }
}

TEST(ServiceHostCommandTest, CommandsQueueTheServiceOnlyWhenTheyApply) {
    ServiceWorld w;
    w.command.ForceFlag = std::make_shared<const FlagExpression>("docked");
    SimEntity* pad = w.Building("pad", w.viewer, PackedCell(4, 4));
    SimEntity* enemyPad = w.Building("pad", w.enemy, PackedCell(5, 5));
    SimEntity* barracks = w.Building("barracks", w.viewer, PackedCell(4, 5));
    const std::string_view name = ServiceHostTargeting::Command;

    // Voice and queued are separate because they answer different questions. The voice depends on
    // the command name and the unit's need, while queueing also requires a usable host.
    struct Case {
        const char* what;
        int32_t hitPoints;
        int32_t rounds;
        SimEntity* target;
        std::string_view command;
        bool voice, queued;
    };
    // The pool holds four rounds, and both 3 and 5 count as a need: what matters is that the count
    // differs from the capacity, not that rounds are missing.
    const Case cases[] = {
        {"damaged", 50, 4, pad, name, true, true},
        {"one pool short", 100, 3, pad, name, true, true},
        {"one pool over", 100, 5, pad, name, true, true},
        {"needs nothing", 100, 4, pad, name, false, false},
        // The voice does not look at the target.
        {"not a host", 50, 4, barracks, name, true, false},
        {"a host of an enemy", 50, 4, enemyPad, name, true, false},
        {"another command", 50, 4, pad, "Stop", false, false},
    };
    int32_t x = 1;
    for (const Case& c : cases) {
        // Each row gets a fresh unit, so an action queued earlier cannot pass for a new one. The
        // columns run 2, 3, 4, 5, 6, 1, 2, all in row 1 and clear of the buildings in rows 4 and
        // 5.
        SimEntity* unit = w.Served(c.hitPoints, PackedCell(x++ % 6 + 1, 1));
        unit->Get<ReloadAtHost>().Pools()[0]->SetRoundsLeft(c.rounds);
        // Forcing shapes the targeting only.
        ServiceWorld::SetFlag(unit, "docked", 1);
        ServiceHostCommandComponent& command = ServiceWorld::Command(unit);
        const CommandRecord record = ServiceWorld::Record(c.command, unit, c.target);
        EXPECT_EQ(command.GetCommandFeedback(*unit, record), c.voice ? std::optional(w.command.Voice) : std::nullopt)
            << c.what;
        command.ReceiveCommand(*unit, record);
        // The cast gives null both for an idle unit and for one with some other action, so either
        // counts as not queued.
        auto* action = dynamic_cast<ResupplyAtHostAction*>(unit->CurrentAction().get());
        EXPECT_EQ(action != nullptr, c.queued) << c.what;
        if (action != nullptr) {
            EXPECT_EQ(action->Host().TargetEntity().get(), c.target) << c.what;
        }
    }
}

// Being airborne excludes the entity even though it is damaged and carries the component.
// Exclusion has to hold in both places, since a command record can arrive without the targeting
// rule having been asked.
TEST(ServiceHostCommandTest, FlyersNeitherOfferNorTakeTheCommand) {
    Testing::RulesWorld w;
    HealthConfig health;
    health.HitPoints = 100;
    ServiceHostCommandConfig config;
    config.HostNames = {"pad"};
    // The flyer is made from a descriptor so that it gets its air mover from a real config. MadeBy
    // wraps the two components that are built by hand, and its lambdas refer to local configs that
    // must outlive the entity.
    w.AddDescriptor("flyer", {std::make_shared<Testing::MadeBy>([&health] {
                                  auto hp = std::make_unique<Health>(&health, nullptr);
                                  hp->SetHitPoints(10);
                                  return hp;
                              }),
                              std::make_shared<AirMoverConfig>(), std::make_shared<Testing::MadeBy>([&config] {
                                  return std::make_unique<ServiceHostCommandComponent>(config);
                              })});
    w.Start();
    SimEntity* flyer = w.Described("flyer", w.viewer);
    SimEntity* pad = w.File(w.World().CreateEntityInWorld("pad"), w.viewer);

    ServiceHostCommandComponent& command = flyer->Get<ServiceHostCommandComponent>();
    EXPECT_TRUE(command.IsExcluded());
    // At 10 of 100 hit points the need is real, so the missing rule below comes from the exclusion
    // alone.
    EXPECT_TRUE(command.NeedsRepair());
    EXPECT_EQ(ServiceWorld::Rule(command, flyer), nullptr);
    command.ReceiveCommand(*flyer, ServiceWorld::Record(ServiceHostTargeting::Command, flyer, pad));
    EXPECT_EQ(flyer->CurrentAction(), nullptr);
}

TEST(ServiceHostCommandTest, FindHostsPrefersOwnHostsThenTheNearest) {
    ServiceWorld w;
    SimEntity* unit = w.Served(50, PackedCell(1, 1));
    // With no buildings in the world yet, the search ends in null rather than an error.
    EXPECT_EQ(ServiceWorld::Command(unit).FindHosts(*unit), nullptr);
    w.Building("pad", w.ally, PackedCell(2, 1));
    w.Building("pad", w.enemy, PackedCell(1, 2));
    w.Building("pad", w.viewer, PackedCell(1, 1), false); // no mender: not a host
    // Ownership outranks distance. The ally's pad is one cell away and this one is four columns
    // and four rows away, yet this one is chosen.
    SimEntity* ownFar = w.Building("pad", w.viewer, PackedCell(5, 5));
    EXPECT_EQ(ServiceWorld::Command(unit).FindHosts(*unit), ownFar);
}

TEST(ServiceNearProviderTest, OnlyDamageCountsAndTheEntityComesWithinTheDistance) {
    ServiceWorld w;
    // Two cells, at 1024 units to a cell.
    w.near.Distance = 2048;
    SimEntity* pad = w.Building("pad", w.viewer, PackedCell(5, 5));
    // One whole and one damaged unit go through the same steps, and cursor, voice and queued
    // action must all agree on which is which.
    for (const int32_t hitPoints : {100, 60}) {
        std::vector<std::unique_ptr<Object>> parts;
        auto hp = std::make_unique<Health>(&w.health, nullptr);
        hp->SetHitPoints(hitPoints);
        parts.push_back(std::move(hp));
        parts.push_back(std::make_unique<AmmoPool>(w.pool));
        parts.push_back(std::make_unique<ReloadAtHost>(w.reload));
        SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1), std::move(parts));
        unit->Get<ReloadAtHost>().Pools()[0]->SetRoundsLeft(0); // no bearing here
        // The component stands beside the unit instead of among its parts, so the calls below
        // reach it directly and not through the entity.
        ServiceNearProviderComponent near(w.near, *unit);
        const bool damaged = hitPoints < 100;
        auto rule = ServiceWorld::Rule(near, unit);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->CommandName(), ServiceNearProviderComponent::Command);
        EXPECT_EQ(ServiceWorld::Pointer(*rule, unit, pad, 0), damaged ? w.near.Cursor : w.near.SecondCursor);
        const CommandRecord record = ServiceWorld::Record(ServiceNearProviderComponent::Command, unit, pad);
        EXPECT_EQ(near.GetCommandFeedback(*unit, record).has_value(), damaged);
        near.OnCommand(*unit, record);
        EXPECT_EQ(dynamic_cast<ResupplyAtHostAction*>(unit->CurrentAction().get()) != nullptr, damaged);
        // The lookup ignores need: the whole unit finds the pad as well, although it is refused
        // the service.
        EXPECT_EQ(near.FindHosts(*unit), pad);
    }
}

} // namespace ServiceHostCommandTests
} // namespace Veltor::Common
