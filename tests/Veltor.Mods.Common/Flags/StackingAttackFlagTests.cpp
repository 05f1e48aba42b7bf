/*
 * Counts attacks into stacks of the flag "fury" and checks when stacks are gained, capped, cycled
 * and lost. Stacker loads a config from text lines, puts a StackingAttackFlag on a unit and feeds
 * it attacks. The tests call the component's OnAttack and Tick directly, so counts of attacks and
 * ticks are exact.
 */
#include "Veltor.Mods.Common/Flags/StackingAttackFlag.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Movement/MovementFixtures.h"
#include "FlagFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace StackingAttackFlagTests {

using Testing::FlagParts;
using Testing::FlagWorld;

struct Stacker {
    // The text lines are loaded first and the flag name set after them. The default condition is
    // evaluated before the component is built on the config.
    explicit Stacker(const std::vector<std::string>& lines) {
        TypedObjectLoader::LoadFieldsFromTextNode(config, Testing::ParseNode(lines));
        config.FlagName = "fury";
        static_cast<ConditionalComponentConfig&>(config).EvaluateDefaultCondition();
        auto made = std::make_unique<StackingAttackFlag>(&config);
        flag = made.get();
        unit = &w.Unit(w.human, FlagParts(std::move(made)));
        other = &w.Unit(w.bot, {});
    }
    // A null target stands for the default opponent, so repeated calls without arguments keep
    // attacking the same entity.
    void Attack(SimEntity* target = nullptr, std::string_view weapon = "primary") {
        flag->OnAttack(*unit, CommandTarget::Entity((target != nullptr ? target : other)->shared_from_this()), weapon);
    }
    int32_t Level() const { return FlagWorld::Level(*unit, "fury"); }

    // Declared before the world and so destroyed after it; the component is given a pointer to
    // this object.
    StackingAttackFlagConfig config;
    FlagWorld w;
    StackingAttackFlag* flag = nullptr;
    SimEntity* unit = nullptr;
    SimEntity* other = nullptr;
};

TEST(StackingAttackFlag, StacksAfterTheCountedAttacks) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int32_t> levels; // after attack 1, 2, ...
    };
    // In "three then two", attack 3 gives the first stack and attack 5 the second. The last entry,
    // 2, then repeats, so attack 7 gives the third and the level stays at the maximum. With
    // cycling, the attack after the maximum drops the level to 0 instead.
    const std::vector<Case> cases = {
        {"defaults", {}, {1, 1, 1}},
        {"three then two", {"HitsPerStack: 3, 2", "MaxStacks: 3"}, {0, 0, 1, 1, 2, 2, 3, 3, 3}},
        {"cycling", {"HitsPerStack: 1", "MaxStacks: 2", "CycleStacks: true"}, {1, 2, 0, 1, 2, 0}},
        {"other weapons", {"AcceptedWeapons: laser"}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stacker s(c.lines);
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            s.Attack();
            EXPECT_EQ(s.Level(), c.levels[i]) << "attack " << i + 1;
        }
    }
}

TEST(StackingAttackFlag, StacksFallAwayAfterQuietTime) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all at once" : "one at a time");
        Stacker s({"MaxStacks: 2", all ? "ReleaseAll: true" : "ReleaseAll: false"});
        s.Attack();
        s.Attack();
        ASSERT_EQ(s.Level(), 2);
        // Fourteen quiet ticks change nothing; the fifteenth releases. One at a time, the level
        // goes from 2 to 1 and needs another fifteen ticks to reach 0.
        for (int tick = 1; tick < 15; ++tick) s.flag->Tick(*s.unit);
        EXPECT_EQ(s.Level(), 2);
        s.flag->Tick(*s.unit);
        EXPECT_EQ(s.Level(), all ? 0 : 1);
        for (int tick = 1; tick <= 15; ++tick) s.flag->Tick(*s.unit);
        EXPECT_EQ(s.Level(), 0);
    }
}

TEST(StackingAttackFlag, ANewTargetReleasesFirst) {
    Stacker s({"MaxStacks: 3", "ResetOnNewTarget: true"});
    s.Attack();
    s.Attack();
    EXPECT_EQ(s.Level(), 2);
    SimEntity& third = s.w.Unit(s.w.bot, {});
    s.Attack(&third); // one stack released, then this attack counts
    // 2 - 1 + 1 = 2. Without the release the level would be 3, which MaxStacks allows.
    EXPECT_EQ(s.Level(), 2);

    // Entities are compared by identity and positions by value. An entity against a position
    // counts as a change, and two default targets do not.
    const CommandTarget x = CommandTarget::Entity(third.shared_from_this());
    EXPECT_FALSE(StackingAttackFlag::TargetChanged(x, x));
    EXPECT_TRUE(StackingAttackFlag::TargetChanged(x, CommandTarget::Entity(s.other->shared_from_this())));
    EXPECT_TRUE(StackingAttackFlag::TargetChanged(x, CommandTarget::Position(Int3Position(1, 2, 0))));
    EXPECT_FALSE(StackingAttackFlag::TargetChanged(CommandTarget::Position(Int3Position(1, 2, 0)),
                                                   CommandTarget::Position(Int3Position(1, 2, 0))));
    EXPECT_FALSE(StackingAttackFlag::TargetChanged(CommandTarget(), CommandTarget()));
}

TEST(StackingAttackFlag, AnEmptyHitsPerStackIsAContentError) {
    StackingAttackFlagConfig config;
    EXPECT_NO_THROW(config.Check());
    config.HitsPerStack.clear();
    EXPECT_THROW(config.Check(), ContentError);
}

} // namespace StackingAttackFlagTests
} // namespace Veltor::Common
