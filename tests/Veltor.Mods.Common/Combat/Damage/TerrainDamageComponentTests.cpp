/*
 * Checks damage dealt at intervals to an entity standing on listed terrain, and the lookup of an
 * entity's value in its descriptor. The fixture's map has one Rock cell in Grass; Build makes an
 * entity with a HitLog and the component, and Run then sets the frame number and ticks that
 * component by hand. The log stamps hits with the world's frame number, so a test can compare the
 * exact frames. The config has to be complete before Build, which evaluates its condition.
 */
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamageComponent.h"

#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TerrainDamageComponentTests {

using Testing::RulesWorld;
using Testing::Spot;

// Records every hit: the tick it came in, the attacker and the amount.
class HitLog final : public Object, public HealthSource {
public:
    struct Hit {
        int32_t Frame;
        SimEntity* Attacker;
        int32_t Amount;
        DamageKindSet Kinds;
    };
    explicit HitLog(const SimulationWorld& world) : world_(world) {}
    // Stays alive whatever it takes, so a run can gather any number of hits.
    bool IsDead() const override { return false; }
    int32_t DamageState() const override { return 1; }
    void ApplyDamage(SimEntity&, SimEntity* attacker, const DamageRecord& damage, bool) override {
        Hits.push_back(Hit{world_.FrameNumber(), attacker, damage.Amount(), damage.Kinds()});
    }
    std::vector<int32_t> Frames() const {
        std::vector<int32_t> frames;
        for (const Hit& h : Hits) frames.push_back(h.Frame);
        return frames;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HitLog>("TerrainDamageTestHitLog").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<Hit> Hits;

private:
    const SimulationWorld& world_;
};

constexpr int32_t Cell = 1024;
// The middle of cell (3, 3), at 3584 on both axes. OnGrass is one cell further along X.
const Int3Position OnRock(3 * Cell + 512, 3 * Cell + 512, 0);
const Int3Position OnGrass(4 * Cell + 512, 3 * Cell + 512, 0);

class TerrainDamageTest : public ::testing::Test {
protected:
    TerrainDamageTest() {
        w_.Start();
        w_.World().Map()->CustomTerrain().Set(PackedCell(3, 3), uint8_t{1}); // Rock; the rest is Grass
        config_.Terrain = {"Rock", "Lava"};
        config_.Damage = 25;
        config_.DamageKinds = DamageKindSet{"fire", "acid"};
    }
    // May be called again within a test: the pointers then refer to the new entity and log, and
    // Run no longer ticks the earlier component.
    void Build(Int3Position at) {
        config_.EvaluateDefaultCondition();
        std::vector<std::unique_ptr<Object>> parts;
        auto log = std::make_unique<HitLog>(w_.World());
        // Kept as a raw pointer because ownership moves into the entity with the parts.
        hits_ = log.get();
        parts.push_back(std::move(log));
        auto damage = std::make_unique<TerrainDamageComponent>(&config_);
        component_ = damage.get();
        parts.push_back(std::move(damage));
        entity_ = w_.Unit(w_.viewer, at, std::move(parts));
        spot_ = &entity_->Get<Spot>();
    }
    // Ticks frames from..to; where(frame) says where the entity stands.
    void Run(int32_t from, int32_t to, const std::function<Int3Position(int32_t)>& where = {}) {
        for (int32_t frame = from; frame <= to; ++frame) {
            // Set before the tick, since HitLog reads the frame number at the moment of the hit.
            w_.World().SetFrameNumber(frame);
            if (where) spot_->at = where(frame);
            component_->Tick(*entity_);
        }
    }

    RulesWorld w_;
    TerrainDamageComponentConfig config_;
    HitLog* hits_ = nullptr;
    TerrainDamageComponent* component_ = nullptr;
    SimEntity* entity_ = nullptr;
    Spot* spot_ = nullptr;
};

TEST_F(TerrainDamageTest, HitsOnTheFirstTickOnListedTerrainThenEveryInterval) {
    struct Case {
        int32_t interval;
        std::vector<int32_t> frames;
    };
    // The first tick on Rock hits at once. With an interval of 3 the next hits fall due on 4 and
    // 7, and 7 lies past the run. An interval of 0 behaves like 1, a hit on each tick.
    for (const Case& c : std::vector<Case>{{0, {1, 2, 3, 4, 5, 6}}, {1, {1, 2, 3, 4, 5, 6}}, {3, {1, 4}}}) {
        SCOPED_TRACE(c.interval);
        config_.IntervalTicks = c.interval;
        Build(OnRock);
        Run(1, 6);
        EXPECT_EQ(hits_->Frames(), c.frames);
    }
    // The log of the last Build, the one with interval 3.
    const HitLog::Hit& hit = hits_->Hits.at(0);
    // The damage is credited to the world's own entity, not to a participant's unit.
    EXPECT_EQ(hit.Attacker, w_.World().WorldEntity());
    EXPECT_EQ(hit.Amount, 25);
    EXPECT_EQ(hit.Kinds, config_.DamageKinds);
}

TEST_F(TerrainDamageTest, ComingBackAfterTheIntervalRanOutHitsAtOnce) {
    config_.IntervalTicks = 4;
    Build(OnRock);
    // Rock 1-2, grass 3-7, rock again from 8; then grass 10, rock 11.
    Run(1, 12, [](int32_t f) { return (f >= 3 && f <= 7) || f == 10 ? OnGrass : OnRock; });
    // The hit on 1 makes the next one due on 5, but the entity is on grass then. The countdown
    // runs on there, so 8 hits at once and 12 is due next. The short step off on 10 neither resets
    // nor hurries it, and 11 stays without a hit.
    EXPECT_EQ(hits_->Frames(), (std::vector<int32_t>{1, 8, 12}));
}

TEST_F(TerrainDamageTest, NeitherAnEmptyListNorADisabledComponentHits) {
    config_.Terrain.clear();
    Build(OnRock);
    Run(1, 4);
    EXPECT_TRUE(hits_->Hits.empty());
    // Four ticks from 0 without a hit to reset it.
    EXPECT_EQ(component_->Countdown(), -4); // it keeps counting down

    config_.Terrain = {"Rock"};
    config_.Condition = std::make_shared<FlagExpression>("burning");
    Build(OnRock);
    Run(1, 3);
    EXPECT_TRUE(hits_->Hits.empty());
    EXPECT_EQ(component_->Countdown(), 0); // stands still while disabled
    // The countdown still stands at 0, so the first tick after the flag is granted hits.
    entity_->GrantFlag("burning");
    Run(4, 4);
    EXPECT_EQ(hits_->Frames(), std::vector<int32_t>{4});
}

TEST(DescriptorValue, TheOverrideWinsEvenAtZero) {
    auto value = [](int32_t v) {
        auto c = std::make_shared<TypeValueConfig>();
        c->Value = v;
        return c;
    };
    auto overrideOf = [](int32_t v) {
        auto c = std::make_shared<TypeValueOverrideConfig>();
        c->Value = v;
        return c;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        int32_t expected;
    };
    // An override beats the plain value whatever its amount, so 0 does not mean unset. Among
    // several the first in the list counts: 300, not 100.
    const std::vector<Case> cases = {
        {"value alone", {value(500)}, 500},
        {"override at 0", {value(500), overrideOf(0)}, 0},
        {"override first found", {overrideOf(300), overrideOf(100), value(500)}, 300},
        {"neither", {}, 0},
    };
    RulesWorld w;
    // The names double as descriptor names, so they have to differ. They are added in one go
    // because the world is started once for the whole table.
    for (const Case& c : cases) w.AddDescriptor(c.name, c.configs);
    w.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimEntity* e = w.Described(c.name, w.viewer);
        EXPECT_EQ(DescriptorValue(*e), c.expected);
    }
    // No descriptor is worth 0, the same as a descriptor without value entries.
    EXPECT_EQ(DescriptorValue(static_cast<const EntityDescriptor*>(nullptr)), 0);
}

} // namespace TerrainDamageComponentTests
} // namespace Veltor::Common
