/*
 * Tests hit points from their start values through damage, healing, death and revival, along with
 * the editor slider and the rule that such descriptors need a hit shape. Most cases build a unit
 * in a HealthWorld, attach Listener parts that write each event to a shared log, apply damage, and
 * compare hit points and log. Log lines read as name, event, amount, then the damage state before
 * and after as numbers. SetHitPoints writes no log line, so tests use it to prepare a unit before
 * the step they measure.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Mods.Common/Geometry/HitShapeConfig.h"

#include "../Combat/HealthFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace Veltor::Common::Testing {
namespace HealthTests {

using State = Common::DamageState;

TEST(HealthTest, StatesBelongToTheMilderSideOfEachBoundary) {
    struct Case {
        int32_t hp, max;
        State expected;
    };
    // The limits are 75, 50 and 25 percent, and a value exactly on one keeps the milder state: 75
    // of 100 is still Scratched and 74 is Damaged. Anything below the maximum is at least
    // Scratched, even one point below INT_MAX, a row that would go wrong if percentages were
    // worked out in 32 bits.
    const Case cases[] = {
        {100, 100, State::Intact},    {99, 100, State::Scratched}, {75, 100, State::Scratched},
        {74, 100, State::Damaged},    {50, 100, State::Damaged},   {49, 100, State::Battered},
        {25, 100, State::Battered},   {24, 100, State::Crippled},  {1, 100, State::Crippled},
        {0, 100, State::Wrecked},     {2, 3, State::Damaged},      {INT_MAX - 1, INT_MAX, State::Scratched},
        {150, 100, State::Scratched}, // above the maximum, until the next change clamps it
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyDamageState(c.hp, c.max), c.expected) << c.hp << " of " << c.max;
}

TEST(HealthTest, MaximumIsAtLeastOneAndTheInitScalesTheStart) {
    struct Case {
        int32_t configured;
        std::optional<std::pair<int32_t, bool>> init; // percent, allow zero
        int32_t max, start;
    };
    // Start values are truncated: 50 percent of 301 is 150.5 and gives 150. A percentage below 1
    // counts as 1, with a single exception: exactly 0 with the flag set. That is why -20 starts at
    // 1 even though zero is allowed.
    const Case cases[] = {
        {0, std::nullopt, 1, 1},
        {-5, std::nullopt, 1, 1},
        {301, std::pair{50, false}, 301, 150},
        {100, std::pair{0, true}, 100, 0},  // starts dead
        {100, std::pair{0, false}, 100, 1}, // 1 %
        {100, std::pair{-20, true}, 100, 1},
        {100, std::pair{250, false}, 100, 250},                 // above the maximum
        {INT_MAX, std::pair{INT_MAX, false}, INT_MAX, INT_MAX}, // the product is cut to int32
    };
    for (const Case& c : cases) {
        HealthConfig config = HealthWorld::Config(c.configured);
        std::optional<HealthInit> init;
        if (c.init) init.emplace(c.init->first, c.init->second);
        // A null init means a start at the full maximum.
        Health health(&config, init ? &*init : nullptr);
        EXPECT_EQ(health.MaxHitPoints(), c.max) << c.configured;
        EXPECT_EQ(health.HitPoints(), c.start) << c.configured;
        // The displayed value begins level with the real one, so a new unit's bar does not slide
        // into place.
        EXPECT_EQ(health.DisplayedHitPoints(), c.start);
        EXPECT_EQ(health.IsDead(), c.start < 1);
    }
}

// The own and owner lists hold percentages, one listener each, on the unit and on its owner. The
// removed field is the loss in hit points, negative for a heal, and asked tells whether the
// modifiers should be consulted at all.
struct ModifierCase {
    int32_t amount;
    std::vector<int32_t> own, owner;
    bool ignore;
    int32_t removed;
    bool asked;
};

TEST(HealthTest, ModifiersOfEntityAndOwnerScaleDamageOnceAtTheEnd) {
    // Percentages multiply together: 50 at 50 and 150 percent is 50 * 0.5 * 1.5 = 37.5, and 37 is
    // removed. Likewise 10 at 33 percent is 3.3 and removes 3.
    const ModifierCase cases[] = {
        {50, {50}, {150}, false, 37, true}, // 37.5 truncated once
        {10, {33}, {}, false, 3, true},     {10, {100, 100}, {}, false, 10, true},
        {10, {50}, {50}, true, 10, false},                                      // ignore flag
        {0, {50}, {}, false, 0, false},     {-10, {50}, {}, false, -10, false}, // healing is never scaled
    };
    for (const ModifierCase& c : cases) {
        HealthWorld w;
        Log log;
        std::vector<Listener*> listeners;
        std::vector<std::unique_ptr<Object>> ownerParts;
        for (int32_t p : c.owner) {
            auto l = std::make_unique<Listener>("owner", log, p);
            // Ownership moves into the unit or its owner, so plain pointers are kept to read Asked
            // afterwards.
            listeners.push_back(l.get());
            ownerParts.push_back(std::move(l));
        }
        w.Own(w.red, std::move(ownerParts));
        std::vector<std::unique_ptr<Object>> own;
        for (int32_t p : c.own) {
            auto l = std::make_unique<Listener>("own", log, p);
            listeners.push_back(l.get());
            own.push_back(std::move(l));
        }
        HealthConfig config = HealthWorld::Config(1000);
        SimEntity* unit = w.Unit(w.red, config, std::move(own));
        // Half of the maximum leaves room in both directions, so neither the hits nor the heal run
        // into a limit.
        HealthWorld::HealthOf(unit).SetHitPoints(500);
        unit->ApplyDamage(nullptr, DamageRecord({}, c.amount), c.ignore);
        EXPECT_EQ(HealthWorld::HealthOf(unit).HitPoints(), 500 - c.removed) << c.amount;
        // Modifiers are consulted once per hit, and not at all for zero, for heals or when the
        // caller sets the ignore flag.
        for (const Listener* l : listeners) EXPECT_EQ(l->Asked, c.asked ? 1 : 0) << c.amount;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the states open.
        EXPECT_EQ(log.front().rfind(fmt::format("own damaged {} ", c.removed), 0), 0U)
            << log.front() << ": the event carries the scaled record";
    }
}

TEST(HealthTest, DamageScaledPastTheInt32RangeSaturatesInsteadOfStoppingTheTick) {
    struct Case {
        int32_t amount;
        std::vector<int32_t> own;
        int32_t dealt, left;
    };
    // Doubling 1073741823 gives 2147483646, which still fits. One more gives 2147483648, one past
    // INT_MAX, and is held there. In the last row 1000 at -300000000 percent is -3000000000, held
    // at INT_MIN. The negative result acts as a heal and fills the unit to 1000.
    const Case cases[] = {
        {INT_MAX, {100}, INT_MAX, 0},
        {1073741823, {200}, 2147483646, 0}, // just inside
        {1073741824, {200}, INT_MAX, 0},    // just past: the largest hit, and it kills
        {INT_MAX, {INT_MAX, INT_MAX, INT_MAX}, INT_MAX, 0},
        {1000, {-300000000}, INT_MIN, 1000}, // past the low end: a heal, up to the maximum
    };
    for (const Case& c : cases) {
        HealthWorld w;
        Log log;
        std::vector<std::unique_ptr<Object>> own;
        for (int32_t p : c.own) own.push_back(std::make_unique<Listener>("own", log, p));
        HealthConfig config = HealthWorld::Config(1000);
        SimEntity* unit = w.Unit(w.red, config, std::move(own));
        HealthWorld::HealthOf(unit).SetHitPoints(500);
        ASSERT_NO_THROW(unit->ApplyDamage(nullptr, DamageRecord({}, c.amount), false)) << c.amount;
        EXPECT_EQ(HealthWorld::HealthOf(unit).HitPoints(), c.left) << c.amount;
        EXPECT_EQ(log.front().rfind(fmt::format("own damaged {} ", c.dealt), 0), 0U) << log.front();
    }
}

TEST(HealthTest, ListenersAreToldInTheirFixedOrderAndTheDeadAreDestroyed) {
    HealthWorld w;
    Log log;
    w.Own(w.red, Parts(std::make_unique<Listener>("redOwner", log)));
    w.Own(w.blue, Parts(std::make_unique<Listener>("blueOwner", log)));
    HealthConfig config = HealthWorld::Config(100);
    SimEntity* attacker = w.Unit(w.blue, config, Parts(std::make_unique<Listener>("attacker", log)));
    SimEntity* victim =
        w.Unit(w.red, config, Parts(std::make_unique<Listener>("a", log), std::make_unique<Listener>("b", log)));

    victim->ApplyDamage(attacker, DamageRecord({}, 30));
    // 70 of 100 is Damaged, shown as 4. Damage listeners run first, on the victim's parts in their
    // order and then on its owner, followed by the state listeners, and last the attacker and its
    // owner.
    EXPECT_EQ(log, (Log{"a damaged 30 1->4", "b damaged 30 1->4", "redOwner damaged 30 1->4", "a state 30 1->4",
                        "b state 30 1->4", "attacker dealt 30 1->4", "blueOwner dealt 30 1->4"}));

    log.clear();
    victim->ApplyDamage(attacker, DamageRecord({}, 500)); // overkill
    EXPECT_EQ(HealthWorld::HealthOf(victim).HitPoints(), 0);
    // Events carry the whole 500 although 70 points were left. The killed calls come after the
    // attacker's side has been told, so its listeners run before the victim's death listeners.
    EXPECT_EQ(log, (Log{"a damaged 500 4->32", "b damaged 500 4->32", "redOwner damaged 500 4->32", "a state 500 4->32",
                        "b state 500 4->32", "attacker dealt 500 4->32", "blueOwner dealt 500 4->32",
                        "a killed 500 4->32", "b killed 500 4->32", "redOwner killed 500 4->32"}));
    EXPECT_TRUE(victim->Disposed());

    log.clear();
    victim->ApplyDamage(attacker, DamageRecord({}, 5));
    // A heal is refused as well: bringing back the dead is left to Revive().
    victim->ApplyDamage(attacker, DamageRecord({}, -5));
    EXPECT_TRUE(log.empty()) << "a dead entity takes nothing and tells nobody";
}

TEST(HealthTest, HealsStopAtTheMaximumAndOnlyAStateChangeReachesStateListeners) {
    HealthWorld w;
    Log log;
    HealthConfig config = HealthWorld::Config(100);
    SimEntity* unit = w.Unit(nullptr, config, Parts(std::make_unique<Listener>("u", log)));
    Health& health = HealthWorld::HealthOf(unit);
    health.SetHitPoints(90);
    const int32_t hashBefore = w.world.SyncHash();
    unit->ApplyDamage(nullptr, DamageRecord({}, -5));
    // 95 of 100 is Scratched like 90 was, so there is a damaged line but no state line.
    EXPECT_EQ(log, Log{"u damaged -5 2->2"});
    EXPECT_NE(w.world.SyncHash(), hashBefore) << "hit points are hashed";
    log.clear();
    unit->ApplyDamage(nullptr, DamageRecord({}, -50));
    EXPECT_EQ(health.HitPoints(), 100);
    // The listeners hear the requested -50, although only 5 points were missing.
    EXPECT_EQ(log, (Log{"u damaged -50 2->1", "u state -50 2->1"}));

    // The difference is taken in 64 bits: the largest heal cannot wrap.
    health.SetHitPoints(50);
    // 50 minus INT_MIN is 2147483698, beyond int32. Wrapped, it would come out negative and kill
    // the unit instead of healing it.
    unit->ApplyDamage(nullptr, DamageRecord({}, INT_MIN));
    EXPECT_EQ(health.HitPoints(), 100);
}

TEST(HealthTest, AttackerSideIsSkippedForDeadAbsentOrUnnotifiedAttackers) {
    enum class Attacker { Dead, OutOfWorld, NotNotified };
    for (Attacker kind : {Attacker::Dead, Attacker::OutOfWorld, Attacker::NotNotified}) {
        HealthWorld w;
        Log log;
        HealthConfig config = HealthWorld::Config(100);
        // Both units share this config, so the flag is off for attacker and victim alike.
        config.NotifyAttacker = kind != Attacker::NotNotified;
        SimEntity* attacker = w.Unit(w.blue, config, Parts(std::make_unique<Listener>("attacker", log)));
        if (kind == Attacker::Dead) HealthWorld::HealthOf(attacker).SetHitPoints(0);
        if (kind == Attacker::OutOfWorld) w.world.RemoveEntity(*attacker);
        SimEntity* victim = w.Unit(w.red, config);
        victim->ApplyDamage(attacker, DamageRecord({}, 10));
        // The victim has no listeners of its own, so any line in the log could come only from the
        // attacker.
        EXPECT_TRUE(log.empty()) << static_cast<int>(kind);
    }
}

TEST(HealthTest, KillTakesEverythingPastModifiersEvenAboveTheMaximum) {
    for (int32_t percent : {100, 150, 900}) {
        HealthWorld w;
        Log log;
        HealthConfig config = HealthWorld::Config(100);
        HealthInit init(percent, false);
        // The listener's 10 percent modifier would leave the unit alive if Kill() went through
        // modifiers.
        SimEntity* unit = w.Unit(nullptr, config, Parts(std::make_unique<Listener>("u", log, 10)), &init);
        Health& health = HealthWorld::HealthOf(unit);
        health.Kill(*unit, nullptr, {});
        EXPECT_EQ(health.HitPoints(), 0) << percent;
        EXPECT_TRUE(unit->Disposed()) << percent;
        // The reported amount is the larger of the maximum and the current hit points. At 900
        // percent the unit has 900 points, and a kill worth only the maximum of 100 would leave
        // 800.
        EXPECT_EQ(log.back().rfind(fmt::format("u killed {} ", std::max(100, percent)), 0), 0U) << log.back();
    }
}

TEST(HealthTest, ReviveBringsOnlyTheDeadBackToTheMaximum) {
    HealthWorld w;
    Log log;
    w.Own(w.blue, Parts(std::make_unique<Listener>("sourceOwner", log)));
    HealthConfig config = HealthWorld::Config(80);
    SimEntity* source = w.Unit(w.blue, config, Parts(std::make_unique<Listener>("source", log)));
    SimEntity* unit = w.Unit(nullptr, config, Parts(std::make_unique<Listener>("u", log)));
    Health& health = HealthWorld::HealthOf(unit);
    // Otherwise the kill below would dispose of the unit and leave nothing to revive.
    health.SetDestroyOnDeath(false);

    health.SetHitPoints(10);
    // At 10 points the unit is alive, so this call must neither heal it nor tell any listener.
    health.Revive(*unit, source);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(health.HitPoints(), 10);

    health.Kill(*unit, nullptr, {});
    EXPECT_FALSE(unit->Disposed()) << "kept for revival";
    // Lets the displayed value sink to 0 first, so that its later jump to 80 can be seen.
    for (int i = 0; i < 30; ++i) health.Tick(*unit);
    ASSERT_EQ(health.DisplayedHitPoints(), 0);
    log.clear();
    health.Revive(*unit, source);
    EXPECT_EQ(health.HitPoints(), 80);
    // Revival is reported as damage of -80, from Wrecked to Intact, and the source is told in the
    // place of an attacker, followed by its owner.
    EXPECT_EQ(log, (Log{"u damaged -80 32->1", "u state -80 32->1", "source dealt -80 32->1",
                        "sourceOwner dealt -80 32->1"}));
    EXPECT_EQ(health.DisplayedHitPoints(), 0) << "the next tick raises it";
    health.Tick(*unit);
    EXPECT_EQ(health.DisplayedHitPoints(), 80);
}

TEST(HealthTest, DisplayedHitPointsFallSmoothlyAndRiseAtOnce) {
    HealthConfig config = HealthWorld::Config(100);
    // This Health belongs to no entity and is ticked by hand. The unit below only fills the
    // argument of Tick().
    Health health(&config, nullptr);
    HealthWorld w;
    SimEntity* unit = w.Unit(nullptr, config);
    health.SetHitPoints(40);
    std::vector<int32_t> shown;
    for (int i = 0; i < 9; ++i) {
        health.Tick(*unit);
        shown.push_back(health.DisplayedHitPoints());
    }
    // Each tick covers about a third of the gap, rounded down: from 80 towards 40 it is (2 * 80 +
    // 40) / 3 = 66. Rounding down is also what lets the value arrive, since 41 gives 122 / 3 = 40.
    EXPECT_EQ(shown, (std::vector<int32_t>{80, 66, 57, 51, 47, 44, 42, 41, 40}));
    health.SetHitPoints(90);
    health.Tick(*unit);
    EXPECT_EQ(health.DisplayedHitPoints(), 90);
}

TEST(HealthTest, DeathListenersRunInsideTheirTraceScopes) {
    HealthWorld w;
    Log log;
    HealthConfig config = HealthWorld::Config(10);
    auto listener = std::make_unique<Listener>("u", log);
    Listener* l = listener.get();
    bool open = false;
    l->OnDeath = [&] { TraceEventRing::IsScopeOpen("Health.OnKilled: HealthTestListener", open); };
    SimEntity* unit = w.Unit(nullptr, config, Parts(std::move(listener)));
    unit->ApplyDamage(nullptr, DamageRecord({}, 10));
    EXPECT_TRUE(open);
    // Starts at the opposite of the expected result, as the flag above does, so a call that wrote
    // nothing would fail the test.
    bool stillOpen = true;
    TraceEventRing::IsScopeOpen("Health.OnKilled: HealthTestListener", stillOpen);
    EXPECT_FALSE(stillOpen);
}

// Heals a dying entity back to 1 from its damage listener, before the
// death is read.
class Restorer final : public Object, public DamageListener {
public:
    Health* Target = nullptr;
    // Sets the points directly and not through a heal, so no second round of listeners starts
    // inside this one.
    void OnDamaged(SimEntity&, const DamageEvent&) override { Target->SetHitPoints(1); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Restorer>("HealthTestRestorer").Interface<DamageListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(HealthTest, ADeathUndoneByAListenerRunsNoDeathListeners) {
    HealthWorld w;
    Log log;
    HealthConfig config = HealthWorld::Config(10);
    auto restorer = std::make_unique<Restorer>();
    Restorer* r = restorer.get();
    SimEntity* tough = w.Unit(nullptr, config, Parts(std::move(restorer), std::make_unique<Listener>("u", log)));
    // The Health exists only once the unit is built, so the pointer is filled in here, before the
    // first damage.
    r->Target = &HealthWorld::HealthOf(tough);
    tough->ApplyDamage(nullptr, DamageRecord({}, 50));
    EXPECT_EQ(HealthWorld::HealthOf(tough).HitPoints(), 1);
    EXPECT_FALSE(tough->Disposed());
    // The event was made before the listeners ran and still says 32, while death is decided by the
    // hit points afterwards, which are 1. So there is a state line but no killed line.
    EXPECT_EQ(log, (Log{"u damaged 50 1->32", "u state 50 1->32"}));
}

TEST(HealthTest, EditorSliderReadsAndWritesTheHealthInit) {
    HealthConfig config = HealthWorld::Config(100);
    config.EditorOrder = 7;
    std::vector<EditorSliderOption> options = config.EditorOptions();
    ASSERT_EQ(options.size(), 1U);
    const EditorSliderOption& slider = options.front();
    EXPECT_EQ(slider.DisplayOrder, 7);
    EXPECT_EQ(slider.Minimum, 0.0F);
    EXPECT_EQ(slider.Maximum, 100.0F);
    EXPECT_EQ(slider.Ticks, 5);

    EntityInitValues inits("unit", TypeIndexedSet());
    // Without an init the slider shows 100 percent, which matches how a unit without one starts.
    EXPECT_EQ(slider.Getter(inits), 100.0F);
    inits.Add(std::make_shared<HealthInit>(0, true));
    EXPECT_EQ(slider.Getter(inits), 0.0F);
    slider.Setter(inits, 42.9F);
    // The setter replaces the earlier init instead of adding a second one. It truncates 42.9 to 42
    // and stores the new value without permission for zero.
    ASSERT_EQ(inits.Values().All<HealthInit>().size(), 1U);
    const HealthInit& set = *inits.Values().All<HealthInit>().front();
    EXPECT_EQ(set.Percent(), 42);
    EXPECT_FALSE(set.AllowZero());
}

// Satisfies the search for a hit shape by its interface alone and holds no geometry.
class ShapeMark final : public ComponentConfig, public HitShapeConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ShapeMark>("HealthTestShape").Base<ComponentConfig>().Interface<HitShapeConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(HealthTest, DescriptorsWithHitPointsNeedAHitShape) {
    auto load = [](bool withShape) {
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<HealthConfig>()};
        if (withShape) configs.push_back(std::make_shared<ShapeMark>());
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("tank", EntityDescriptor::FromConfigs("tank", configs));
        auto none = std::make_shared<const RuleSet::Table>();
        // The check runs while the rule set is put together, since the descriptor alone is built
        // without complaint in both cases.
        return RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    };
    EXPECT_NE(load(true), nullptr);
    try {
        load(false);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(HealthConfig::MissingHitShapeMessage), std::string::npos) << e.what();
        // The message must also name the descriptor, so that a rules author can find the entry.
        EXPECT_NE(std::string(e.what()).find("tank"), std::string::npos) << e.what();
    }
}

} // namespace HealthTests
} // namespace Veltor::Common::Testing
