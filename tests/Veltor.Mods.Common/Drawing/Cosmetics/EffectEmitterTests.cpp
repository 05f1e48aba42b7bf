/*
 * Checks an emitter that puffs smoke effects from a unit: their timing, tick limit, facing, place,
 * random source and the checks on its ranges. A test adjusts the shared config, creates units with
 * Smoker and then counts the live puffs after each world tick. The puffs outlive each test, so
 * that count is the running total of puffs emitted. The last test needs no world and validates
 * bare configs.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/EffectEmitter.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/SpreadEffect.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include "../Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace EffectEmitterTests {

using Veltor::Testing::BodyTestSequences;
using Veltor::Testing::BodyTestSpot;
using Veltor::Testing::Makes;

// A mover with a fixed facing of 512, half a turn. SetFacing does nothing, so a puff at angle 512
// can be traced to the entity.
class Heading final : public Object, public FacingMover {
public:
    TurnAngle Facing() const override { return TurnAngle(512); }
    void SetFacing(TurnAngle) override {}
    TurnAngle TurnSpeed() const override { return TurnAngle(4); }
    bool CanTurnNow() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Heading>("EmitterTestFacing").Interface<FacingMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// "smoker": a spot facing 512 with the emitter, which puffs long-lived "fx"
// smoke while it does not hold the flag "off".
struct EmitterWorld {
    EmitterWorld()
        : shown([this](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<BodyTestSequences>(shown.sequences);
                        }});
              rules.Add("smoker", {Makes<BodyTestSpot>(), Makes<Heading>(),
                                   [this](EntityInitContext& c) { return config->Create(c); }});
          }) {
        // These fields are set after the world is built, which is early enough because the factory
        // uses the config only when Smoker creates a unit. Tests may change them until then.
        config->ImageName = "fx";
        config->SequenceNames = {"loop"};
        // Longer than any test here runs, so no puff expires and lowers the count.
        config->LifetimeRange = {1000};
        config->Condition = std::make_shared<FlagExpression>("!off");
        config->EvaluateDefaultCondition();
    }
    SimEntity& Smoker() {
        // The list keeps each unit alive. When it grows it moves the pointers and not the units,
        // so references returned earlier stay valid.
        entities.push_back(shown.World().CreateEntity(true, "smoker", TypeIndexedSet{}));
        return *entities.back();
    }
    EffectEmitter& Emitter(const SimEntity& e) { return e.Get<EffectEmitter>(); }
    std::vector<const SpreadEffect*> Puffs() {
        std::vector<const SpreadEffect*> puffs;
        for (const std::unique_ptr<WorldEffect>& e : shown.World().Effects())
            if (const auto* puff = dynamic_cast<const SpreadEffect*>(e.get())) puffs.push_back(puff);
        return puffs;
    }
    // Puffs after each of n world ticks.
    std::vector<std::size_t> PuffsPerTick(int n) {
        std::vector<std::size_t> counts;
        for (int i = 0; i < n; ++i) {
            shown.World().Tick();
            // The total so far, not the puffs of this tick alone.
            counts.push_back(Puffs().size());
        }
        return counts;
    }

    std::shared_ptr<EffectEmitterConfig> config = std::make_shared<EffectEmitterConfig>();
    Veltor::Testing::ShownEffectWorld shown;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

TEST(EffectEmitter, TheFirstPuffComesOnTheFirstTickThenOneAfterEachDelay) {
    EmitterWorld w;
    w.config->DelayRange = {3};
    SimEntity& smoker = w.Smoker();
    // A delay of 3 puts four ticks between puffs: they come on ticks 1, 5 and 9.
    EXPECT_EQ(w.PuffsPerTick(9), (std::vector<std::size_t>{1, 1, 1, 1, 2, 2, 2, 2, 3}));

    const int32_t token = smoker.GrantFlag("off");
    // The next puff would be due within four ticks, so five silent ticks are enough to show that
    // the flag stops it.
    EXPECT_EQ(w.PuffsPerTick(5).back(), 3u) << "a disabled emitter stays silent";
    // The flag is lifted before the unit leaves the world, so the silence that follows is due to
    // the removal alone.
    smoker.RevokeFlag(token);
    smoker.World().RemoveEntity(smoker);
    EXPECT_EQ(w.PuffsPerTick(5).back(), 3u) << "so does one out of the world";
}

TEST(EffectEmitter, ATickLimitRunsOnlyForThatManyTicksAfterEachReset) {
    EmitterWorld w;
    // No delay means a puff on each tick, so the number of puffs equals the number of ticks the
    // emitter ran.
    w.config->DelayRange = {0};
    w.config->TickLimit = 10;
    SimEntity& smoker = w.Smoker();
    EXPECT_EQ(w.PuffsPerTick(5).back(), 0u) << "silent before the first reset";
    w.Emitter(smoker).Reset();
    // Ten of the fifteen ticks puff and the last five add nothing. The next reset grants ten more,
    // which makes 20.
    EXPECT_EQ(w.PuffsPerTick(15).back(), 10u);
    w.Emitter(smoker).Reset();
    EXPECT_EQ(w.PuffsPerTick(15).back(), 20u);
}

TEST(EffectEmitter, WithoutRandomFacingThePuffsTakeTheEntitysFacing) {
    EmitterWorld w;
    w.config->RandomFacing = false;
    // A single value is a fixed offset. Added to the centre (1536, 1536, 0) it gives (1546, 1516,
    // 30).
    w.config->OffsetRange = {Int3Offset(10, -20, 30)};
    w.Smoker();
    w.PuffsPerTick(2);
    ASSERT_EQ(w.Puffs().size(), 1u);
    EXPECT_EQ(w.Puffs()[0]->Angle(), 512);
    EXPECT_EQ(w.Puffs()[0]->Position(), Int3Position(1546, 1516, 30)) << "the centre plus the offset";
}

TEST(EffectEmitter, OnlyTheOffsetComesFromTheSharedGeneratorInCreationOrder) {
    EmitterWorld w;
    w.config->OffsetRange = {Int3Offset(0, 0, 0), Int3Offset(1000, 1000, 1000)};
    w.config->DelayRange = {0, 5};
    MtRandom& shared = w.shown.World().SharedRandom();
    MtRandom replay(0);
    // Skipping as many draws as the shared generator has made brings the replay to the same point,
    // so its next values predict the offsets.
    for (int32_t i = 0; i < shared.TotalCount(); ++i) replay.Next();
    std::vector<Int3Offset> expected;
    for (int i = 0; i < 2; ++i) {
        // Separate declarators are evaluated from left to right, which fixes the order x, y, z. As
        // arguments of one call the draws would have no set order.
        const int32_t x = replay.Next(0, 1000), y = replay.Next(0, 1000), z = replay.Next(0, 1000);
        expected.emplace_back(x, y, z);
    }
    // Each unit takes three shared draws when it is created, the first unit draws 1 to 3 and the
    // second 4 to 6, so swapping these two lines would swap the offsets.
    SimEntity& first = w.Smoker();
    SimEntity& second = w.Smoker();
    EXPECT_EQ(w.Emitter(first).Offset(), expected[0]);
    EXPECT_EQ(w.Emitter(second).Offset(), expected[1]);

    // Taken after both units exist, so only draws made while puffing could raise the count.
    const int32_t draws = shared.TotalCount();
    w.PuffsPerTick(20);
    // More than one puff per unit on average, so at least one emitter has also gone through a
    // delay.
    EXPECT_GT(w.Puffs().size(), 2u);
    EXPECT_EQ(shared.TotalCount(), draws) << "delays and facings come from the local generator";
}

TEST(EffectEmitter, RangesThatRunDownAreRulesErrors) {
    struct Case {
        const char* What;
        std::function<void(EffectEmitterConfig&)> Change;
        bool Fails;
    };
    // Each failing row spoils one setting. The offsets run down in Y only, from 10 to 0, while X
    // and Z rise, so comparing X alone would miss it. Equal ends such as {5, 5} are a valid range.
    const Case cases[] = {
        {"defaults", [](EffectEmitterConfig&) {}, false},
        {"delays",
         [](EffectEmitterConfig& c) {
             c.DelayRange = {5, 2};
         },
         true},
        {"equal delays",
         [](EffectEmitterConfig& c) {
             c.DelayRange = {5, 5};
         },
         false},
        {"lifetimes",
         [](EffectEmitterConfig& c) {
             c.LifetimeRange = {30, 10};
         },
         true},
        {"offsets in Y",
         [](EffectEmitterConfig& c) {
             c.OffsetRange = {{0, 10, 0}, {5, 0, 5}};
         },
         true},
        {"spread A",
         [](EffectEmitterConfig& c) {
             c.SpreadRangeA = {WorldLength(9), WorldLength(1)};
         },
         true},
        {"spread B",
         [](EffectEmitterConfig& c) {
             c.SpreadRangeB = {WorldLength(9), WorldLength(1)};
         },
         true},
        {"no sequences", [](EffectEmitterConfig& c) { c.SequenceNames.clear(); }, true},
    };
    for (const Case& c : cases) {
        EffectEmitterConfig config;
        // Set before Change runs, so that the lifetimes row can replace it.
        config.LifetimeRange = {10};
        c.Change(config);
        if (c.Fails)
            EXPECT_THROW(config.Validate(), ContentError) << c.What;
        else
            EXPECT_NO_THROW(config.Validate()) << c.What;
    }
}

} // namespace EffectEmitterTests
} // namespace Veltor::Common
