/*
 * Builds one armed gunner on a small rules world and checks what IdleNearbyTargeting does with it.
 * The fixture Range puts the component configs together, starts the world and then hands out the
 * live components. Tests call OnIdle or ResetEntity directly instead of waiting for the game to do
 * so, then read the order count of CountingAttack, the current action or the command names that
 * Heard has collected. Distances are in world units, 1024 to a cell, so reach and target offsets
 * can be compared directly.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargeting.h"
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargetingConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace IdleNearbyTargetingTests {

void Ticks(SimulationWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.Tick();
}

using Common::Testing::AddArmedKind;
using Common::Testing::Kinds;
using Common::Testing::RulesWorld;
using Testing::CountingAttack;
using Testing::CountingAttackConfig;

// Hears the commands it is handed.
class Heard final : public Object, public CommandReceiver {
public:
    // Keeps just the names, in order of arrival, so a test can compare the whole list and notice a
    // missing, extra or reordered command.
    void ReceiveCommand(SimEntity&, const CommandRecord& command) override { names.push_back(command.Name()); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Heard>("IdleTargetingTestHeard").Interface<CommandReceiver>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> names;
};

// The centre of the cell: 5 * 1024 + 512 = 5632 on both axes. An offset of 1024 therefore lands on
// the centre of the next cell.
constexpr Int3Position GunnerAt{5 * 1024 + 512, 5 * 1024 + 512, 0};

// A "gunner" of the viewer at cell (5, 5) with a weapon of the given reach
// (cells), an attack that counts its orders (enabled by the flag "armed"
// when asked) and, when given, a scanner of the given radius.
struct Range {
    explicit Range(int32_t weaponCells = 2, std::optional<int32_t> scanCells = std::nullopt,
                   bool attackNeedsFlag = false, TargetTypeSet excluded = {}) {
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        auto attack = std::make_shared<CountingAttackConfig>();
        // The condition has to be in place before EvaluateDefaultConditions works out the starting
        // state. Nothing in this fixture raises the flag, so with attackNeedsFlag the attack stays
        // disabled for the whole test.
        if (attackNeedsFlag) attack->Condition = std::make_shared<FlagExpression>("armed");
        attack->EvaluateDefaultConditions();
        config->ExcludedTargetTypes = excluded;
        config->EvaluateDefaultCondition();
        std::vector<std::shared_ptr<ComponentConfig>> parts{
            Common::Testing::MountOf(Common::Testing::HittingWeapon(weaponCells)), attack, config,
            Testing::Made([] { return std::make_unique<Heard>(); })};
        if (scanCells) {
            auto scanner = std::make_shared<Common::AutoTargetConfig>();
            scanner->ScanRadiusCells = *scanCells;
            scanner->EvaluateDefaultCondition();
            parts.push_back(scanner);
        }
        // The kind is described before Start and its gunner fetched after it. The config stays
        // shared with the fixture, while the list of parts is given away here.
        AddArmedKind(w, "gunner", GunnerAt, std::move(parts));
        w.Start();
        gunner = w.Described("gunner", w.viewer);
    }
    // dx is in world units, not cells, and moves the unit along x alone; a negative value puts it
    // on the other side of the gunner.
    SimEntity* Other(ParticipantObject* owner, int32_t dx, TargetTypeSet types = TargetTypeSet{"Ground"}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Kinds>(types));
        return w.Unit(owner, GunnerAt + Int3Offset(dx, 0, 0), std::move(parts));
    }
    IdleNearbyTargeting& Idle() const { return gunner->Get<IdleNearbyTargeting>(); }
    CountingAttack& Attack() const { return gunner->Get<CountingAttack>(); }

    RulesWorld w;
    std::shared_ptr<IdleNearbyTargetingConfig> config = std::make_shared<IdleNearbyTargetingConfig>();
    SimEntity* gunner = nullptr;
};

TEST(IdleNearbyTargeting, TheReachIsTheLongestOfTheEnabledScannersAndTheArmaments) {
    struct Case {
        const char* name;
        int32_t weaponCells;
        std::optional<int32_t> scanCells;
        int32_t reach;
    };
    // Weapon and scanner compete and the larger wins: 2 cells against 3 give 3 * 1024 = 3072, and
    // 4 against 3 give 4 * 1024 = 4096. Without a scanner the weapon's 2048 stands alone.
    const Case cases[] = {
        {"weapon only", 2, std::nullopt, 2048},
        {"a scanner of 3 cells", 2, 3, 3072},
        {"the weapon reaches further", 4, 3, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Range r(c.weaponCells, c.scanCells);
        EXPECT_EQ(r.Idle().ReachOf(r.Idle().Armaments()).Length, c.reach);
    }
}

TEST(IdleNearbyTargeting, AlliesInReachArePickedBeforeEnemiesAndExcludedTypesNever) {
    struct Case {
        const char* name;
        bool ally;
        bool allyExcluded;
        bool enemy;
        const char* picked; // "ally", "enemy" or "" (a wait)
    };
    const Case cases[] = {
        {"both", true, false, true, "ally"},
        {"only an enemy", false, false, true, "enemy"},
        {"the ally is excluded", true, true, true, "enemy"},
        {"nobody", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Air" is excluded in each case; the case decides through the ally's own type whether the
        // exclusion touches it.
        Range r(2, std::nullopt, false, TargetTypeSet{"Air"});
        // Ally and enemy stand 1024 to either side, both well within the reach of 2048. Being
        // equally far away, they cannot be told apart by distance, so the pick shows the
        // preference for allies.
        SimEntity* ally = c.ally ? r.Other(r.w.ally, 1024, TargetTypeSet{c.allyExcluded ? "Air" : "Ground"}) : nullptr;
        SimEntity* enemy = c.enemy ? r.Other(r.w.enemy, -1024) : nullptr;
        // This enemy at 5120 is present in each case, so "nobody" really means nobody in reach,
        // and a search that ignored the reach would show up there as an order.
        r.Other(r.w.enemy, 5 * 1024); // out of reach
        r.Idle().OnIdle(*r.gunner);
        if (std::string(c.picked).empty()) {
            EXPECT_EQ(r.Attack().Orders, 0);
            EXPECT_NE(dynamic_cast<Common::WaitAction*>(r.gunner->CurrentAction().get()), nullptr);
            continue;
        }
        ASSERT_EQ(r.Attack().Orders, 1);
        EXPECT_EQ(r.Attack().Last.TargetEntity().get(), std::string(c.picked) == "ally" ? ally : enemy);
    }
}

TEST(IdleNearbyTargeting, WithEveryArmamentDisabledTheEntityWaitsEvenWithTargetsInReach) {
    Range r(2, std::nullopt, true);
    r.Other(r.w.enemy, 1024);
    r.Idle().OnIdle(*r.gunner);
    EXPECT_EQ(r.Attack().Orders, 0);
    const auto* wait = dynamic_cast<Common::WaitAction*>(r.gunner->CurrentAction().get());
    ASSERT_NE(wait, nullptr);
    // Runs through the whole wait, so the check below also covers what happens around its end and
    // not just the first call.
    Ticks(r.w.World(), IdleNearbyTargeting::IdleWaitTicks);
    EXPECT_EQ(r.Attack().Orders, 0);
}

TEST(IdleNearbyTargeting, AResetStopsAndBumpsTheGenerationAtFrameEndOnlyInTheWorld) {
    for (bool inWorld : {true, false}) {
        SCOPED_TRACE(inWorld ? "in the world" : "out of it");
        Range r;
        const int32_t generation = r.gunner->Generation();
        // Removal comes before the reset, so the work put off to the frame end meets an entity
        // that is already outside the world and must leave it alone: no "Stop" and no new
        // generation.
        if (!inWorld) r.w.World().RemoveEntity(*r.gunner);
        r.Idle().ResetEntity(*r.gunner);
        EXPECT_EQ(r.gunner->Generation(), generation) << "nothing before the frame ends";
        r.w.World().Tick();
        EXPECT_EQ(r.gunner->Generation(), inWorld ? generation + 1 : generation);
        EXPECT_EQ(r.gunner->Get<Heard>().names,
                  inWorld ? std::vector<std::string>{"Stop"} : std::vector<std::string>{});
        EXPECT_EQ(r.gunner->InWorld(), inWorld);
    }
}

} // namespace IdleNearbyTargetingTests
} // namespace Veltor::Yarv2
