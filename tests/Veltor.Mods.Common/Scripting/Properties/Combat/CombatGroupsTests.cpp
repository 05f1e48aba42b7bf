/*
 * Checks the script property groups for ammunition, hit points and attacks against real entities
 * in a small running world. The fixture registers two entity kinds, starts the world, then creates
 * the script context and the two units. A test binds a group to the context and a unit, calls it
 * from C++ and reads the outcome from the group, the unit's components or the captured log. Damage
 * is observed through a listener component carried by the fighter kind, so a test can count the
 * hits a call caused. Lua serves only to build the arguments of the kill test.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/AmmoPoolGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/AttackGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/HealthGroup.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "TestSupport/CapturedLog.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CombatGroupsTests {

using Testing::Made;

// Keeps the kinds and amount of every hit.
class Hits final : public Object, public DamageListener {
public:
    // The listener stores its own copy of the damage record, so a test can read it after the event
    // has ended.
    void OnDamaged(SimEntity&, const DamageEvent& event) override { seen.push_back(event.Damage); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Hits>("CombatGroupsTestHits").Interface<DamageListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<DamageRecord> seen;
};

// The round flag name is derived from the pool name: "shells" gives "shells-round", so the
// fighter's two pools use different flags.
std::shared_ptr<AmmoPoolConfig> Pool(const std::string& name, int32_t capacity, int32_t starting) {
    auto config = std::make_shared<AmmoPoolConfig>();
    config->PoolName = name;
    config->RoundCapacity = capacity;
    config->StartingRounds = starting;
    config->RoundFlagName = name + "-round";
    return config;
}

// A fighter of the viewer (an attack component with a gun, two pools, real
// hit points 1000 and a record of its hits) and an enemy target.
class CombatGroupsTest : public ::testing::Test {
protected:
    CombatGroupsTest() {
        // Set before any unit exists, because the Health of a fighter is built from a pointer to
        // this configuration.
        health.HitPoints = 1000;
        Testing::AddArmedKind(w, "fighter", Int3Position(2048, 2048, 0),
                              {Testing::MountOf(Testing::HittingWeapon(5)), Attack(), Pool("shells", 5, 3),
                               Pool("rockets", 2, 2),
                               Made([this] { return std::make_unique<Health>(&health, nullptr); }),
                               Made([] { return std::make_unique<Hits>(); })},
                              0);
        Testing::AddArmedKind(w, "target", Int3Position(4096, 2048, 0), {});
        w.Start();
        context = Testing::QuietScriptContext(w.World(), types);
        fighter = w.Described("fighter", w.viewer);
        target = w.Described("target", w.enemy);
    }
    // The attack test leaves an action on the fighter, so that is cancelled first. The context is
    // then disposed while the world is still alive, since members are destroyed only after this
    // body.
    ~CombatGroupsTest() override {
        fighter->CancelCurrentAction();
        context->Dispose();
    }
    static std::shared_ptr<ComponentConfig> Attack() {
        auto attack = std::make_shared<Testing::FireAtConfig>();
        attack->EvaluateDefaultConditions();
        return attack;
    }
    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }

    // Declared before the world so that it is destroyed after it: units in the world were given
    // its address.
    HealthConfig health;
    Testing::RulesWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* fighter = nullptr;
    SimEntity* target = nullptr;
};

TEST_F(CombatGroupsTest, AdjustingGivesOrTakesAndReturnsThePoolsAnswer) {
    AmmoPoolGroup pools(*context, *fighter);
    // The cases build on one another, because they act on the same pool: each starts with the
    // rounds the previous one left.
    struct Case {
        int32_t amount;
        bool answer;
        int32_t left;
    };
    // Shells start at 3 of 5.
    for (const Case& c : {Case{2, true, 5}, Case{1, false, 5}, Case{0, true, 5}, Case{-2, true, 3},
                          Case{INT32_MIN, true, 0}, Case{0, false, 0}, Case{-1, false, 0}}) {
        SCOPED_TRACE(c.amount);
        // 3 + 2 fills the pool to 5, so one more round is refused, while 0 is accepted. Taking 2
        // leaves 3, and INT32_MIN, which has no positive counterpart in 32 bits, just empties the
        // pool. Once it is empty, even 0 answers false.
        EXPECT_EQ(pools.AdjustAmmo("shells", c.amount), c.answer);
        EXPECT_EQ(pools.AmmoCount("shells"), c.left);
    }
    EXPECT_EQ(pools.AmmoCount("rockets"), 2);
    EXPECT_EQ(pools.AmmoMaximum("rockets"), 2);
    EXPECT_EQ(pools.AmmoMaximum("shells"), 5);
}

TEST_F(CombatGroupsTest, AnUnknownPoolNamesThePoolAndTheEntityAndChangesNothing) {
    AmmoPoolGroup pools(*context, *fighter);
    for (const std::string& name : {std::string("Shells"), std::string("shells "), std::string("mortar\n\x01")}) {
        // A throw leaves the try block, so each pass makes a single call. The last one checks that
        // an adjustment by 0 also needs a known pool.
        for (int member = 0; member < 4; ++member) {
            SCOPED_TRACE(name + std::to_string(member));
            try {
                if (member == 0) pools.AmmoCount(name);
                if (member == 1) pools.AmmoMaximum(name);
                if (member == 2) pools.AdjustAmmo(name, 1);
                if (member == 3) pools.AdjustAmmo(name, 0);
                ADD_FAILURE() << "no error";
            } catch (const ScriptError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(fighter->ToString()), std::string::npos) << message;
                EXPECT_EQ(message.find('\n'), std::string::npos) << message;
                // Six characters cover "Shells", "shells" and "mortar" and leave out the trailing
                // space and control characters.
                EXPECT_NE(message.find(name.substr(0, 6)), std::string::npos) << message;
            }
        }
    }
    EXPECT_EQ(pools.AmmoCount("shells"), 3);
}

TEST_F(CombatGroupsTest, HitPointsAreSetThroughTheDamagePathWithinRange) {
    struct Case {
        int32_t start;
        int32_t value;
        int32_t after;
    };
    for (const Case& c : {Case{600, 800, 800}, Case{600, 5000, 1000}, Case{600, INT32_MAX, 1000}, Case{600, 250, 250},
                          Case{600, -5, 0}, Case{600, INT32_MIN, 0}, Case{1000, 0, 0}}) {
        SCOPED_TRACE(c.value);
        // A new unit for each case starts with an empty hit record, so the count below belongs to
        // this case alone.
        SimEntity* unit = w.Described("fighter", w.viewer);
        Health& hp = unit->Get<Health>();
        // Must come before the hit: the cases that end at 0 still read the unit's components and
        // dead state afterwards.
        hp.SetDestroyOnDeath(false);
        // The starting value goes straight to the component and is expected to leave no entry in
        // the record; only the group's call may add one.
        hp.SetHitPoints(c.start);
        HealthGroup group(*context, *unit);
        group.SetHitPoints(c.value);
        // Results are held to 0..1000: 5000 ends at 1000 and -5 at 0. The difference between
        // INT32_MIN and 600 does not fit in int32_t, which is why that extreme is among the cases.
        EXPECT_EQ(group.HitPoints(), c.after);
        EXPECT_EQ(group.MaxHitPoints(), 1000);
        const std::vector<DamageRecord>& seen = unit->Get<Hits>().seen;
        ASSERT_EQ(seen.size(), 1u); // one hit of the ordinary path
        EXPECT_TRUE(seen[0].Kinds().IsEmpty());
        EXPECT_EQ(unit->IsDead(), c.after == 0);
    }
}

TEST_F(CombatGroupsTest, KillWithTakesANameAListOrNothing) {
    const DamageKindSet fire{"CombatGroupsFire"};
    const DamageKindSet both{"CombatGroupsFire", "CombatGroupsAcid"};
    struct Case {
        std::string argument;
        // A number, nil, a list without names and a name used in neither set above all expect the
        // empty set here, yet the unit must still die.
        DamageKindSet kinds;
    };
    for (const Case& c : {Case{"'CombatGroupsFire'", fire}, Case{"{'CombatGroupsFire', 'CombatGroupsAcid'}", both},
                          Case{"5", {}}, Case{"nil", {}}, Case{"{1, {}}", {}}, Case{"'NoSuchKind'", {}}}) {
        SCOPED_TRACE(c.argument);
        SimEntity* unit = w.Described("fighter", w.viewer);
        unit->Get<Health>().SetDestroyOnDeath(false);
        HealthGroup group(*context, *unit);
        // Evaluating the text as Lua gives the group a real script value, so strings, tables and
        // nil arrive as a script would pass them.
        group.KillWith(Run("return " + c.argument).at(0));
        EXPECT_TRUE(unit->IsDead());
        ASSERT_EQ(unit->Get<Hits>().seen.size(), 1u);
        EXPECT_EQ(unit->Get<Hits>().seen[0].Kinds(), c.kinds);
        EXPECT_EQ(unit->Get<Hits>().seen[0].Amount(), 1000);
    }
}

TEST_F(CombatGroupsTest, AnAttackOnAHiddenTargetIsLoggedAndStillOrdered) {
    AttackGroup attack(*context, *fighter);
    EXPECT_TRUE(attack.CanAttackEntity(target));
    // Hidden only after the check above, so visibility is what changed between an attackable
    // target and the logged order.
    target->Get<Testing::Spot>().visible = false;
    ::Veltor::Testing::CapturedLog log;
    attack.AttackEntity(target, true, false);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(target->ToString()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(w.viewer->ToString()), std::string::npos) << lines[0];
    EXPECT_NE(fighter->ActionHead(), nullptr); // the attack action
    // A null target is refused with an exception, unlike a hidden one, which is logged and still
    // attacked.
    EXPECT_THROW(attack.AttackEntity(nullptr, true, false), ArgumentNullError);
}

} // namespace CombatGroupsTests
} // namespace Veltor::Common
