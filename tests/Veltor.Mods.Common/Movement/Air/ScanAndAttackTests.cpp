/*
 * Runs ScanAndAttackAction on a unit in an air test world, with a scripted fake standing in for
 * target scanning and short waits standing in for the move and the attack. The fake sits among the
 * unit's parts, so the action reaches it through the unit while the tests read its counters and
 * script its finds by scan number. The tests tick the unit and check how scans, attacks, rebuilt
 * inner actions and the order's flag follow one another. The flag has to be gone once the order is
 * over, however it ends.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/ScanAndAttackAction.h"

#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/TargetScanSource.h"

#include "AirTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

using Testing::AirTestWorld;

// Finds a target on the ticks listed and answers two-tick attacks; carries
// the order's two flag names.
class FakeTargetScan final : public Object, public TargetScanSource, public ScanOrderFlags {
public:
    bool MayPursue() const override { return true; }
    // The counter goes up before the comparison, so the numbers in findOnScan start at 1: {2}
    // means the first call finds nothing and the second returns a position.
    CommandTarget ScanForTarget(SimEntity&, bool, bool, bool preferCurrent) override {
        ++scans;
        preferCurrentSeen.push_back(preferCurrent);
        for (int tick : findOnScan)
            if (tick == scans) return CommandTarget::Position(Int3Position(5, 5, 0));
        return CommandTarget::None;
    }
    // The list ends in a null entry on purpose, so the action under test must cope with nulls
    // among the attack actions it is given.
    std::vector<std::shared_ptr<EntityAction>> AttackActions(SimEntity&, int32_t mode, const CommandTarget&,
                                                             bool) override {
        ++attacks;
        lastMode = mode;
        return {std::make_shared<WaitTicksAction>(2, true), nullptr};
    }
    const std::string& OrderFlag() const override { return first; }
    const std::string& AlternateOrderFlag() const override { return second; }

    std::vector<int> findOnScan;
    std::vector<bool> preferCurrentSeen;
    int scans = 0, attacks = 0, lastMode = 0;
    std::string first = "on-order", second = "on-other-order";

    // The two interfaces have to be declared here as well as inherited, since the type description
    // is what states them to lookups by type.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeTargetScan>("AirTestTargetScan")
                                          .Interface<TargetScanSource>()
                                          .Interface<ScanOrderFlags>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A flag that was never raised has no entry and reads as 0, the same as one raised and released
// again.
int32_t Level(const SimEntity& e, const std::string& flag) {
    const int32_t* level = e.FlagLevels().Find(flag);
    return level == nullptr ? 0 : *level;
}

struct ScanWorld : AirTestWorld {
    SimEntity& Unit(bool scanning) {
        std::vector<std::unique_ptr<Object>> parts;
        if (scanning) parts.push_back(std::make_unique<FakeTargetScan>());
        return Add("unit", std::move(parts));
    }
    // Inner actions of three ticks; counts how many were built.
    ScanAndAttackAction::InnerFactory Inner(int ticks = 3) {
        // The factory captures this world by pointer to count builds, so the world must outlive
        // any action holding the factory; the tests declare it first for that reason.
        return [this, ticks](SimEntity&) {
            ++innerBuilt;
            return std::make_shared<WaitTicksAction>(ticks, true);
        };
    }
    int innerBuilt = 0;
};

// With no scanning part on the unit, the three-tick inner action alone sets the length: one build,
// three ticks, no flag raised and the token still at -1.
TEST(ScanAndAttackAction, WithoutAutomaticTargetingItOnlyRunsTheInnerAction) {
    ScanWorld w;
    SimEntity& e = w.Unit(false);
    auto action = std::make_shared<ScanAndAttackAction>(e, w.Inner());
    e.QueueAction(false, action);
    int ticks = 0;
    // The limit of 20 keeps an order that never ends from hanging the run; the tick count checked
    // below would then fail.
    while (!e.IsIdle() && ticks < 20) {
        e.Tick();
        ++ticks;
    }
    EXPECT_EQ(w.innerBuilt, 1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(action->FlagToken(), -1);
    EXPECT_TRUE(e.FlagLevels().Empty());
}

TEST(ScanAndAttackAction, ATargetFoundOnTheWayIsAttackedAndTheInnerActionRebuilt) {
    ScanWorld w;
    SimEntity& e = w.Unit(true);
    FakeTargetScan& scan = e.Get<FakeTargetScan>();
    scan.findOnScan = {2};
    // The third argument picks the alternate flag name, which is why "on-other-order" reads 1
    // after the first tick and "on-order" stays 0.
    auto action = std::make_shared<ScanAndAttackAction>(e, w.Inner(), true);
    e.QueueAction(false, action);
    e.Tick(); // scan 1: nothing; the inner action starts
    EXPECT_EQ(Level(e, "on-other-order"), 1);
    EXPECT_EQ(Level(e, "on-order"), 0);
    EXPECT_EQ(w.innerBuilt, 1);
    EXPECT_TRUE(action->RunningInner());
    e.Tick(); // scan 2: a target; the inner action is cancelled and the attack queued
    EXPECT_FALSE(action->RunningInner());
    EXPECT_EQ(scan.attacks, 1);
    EXPECT_EQ(scan.lastMode, TargetScanSource::OnTheWayMode);
    int ticks = 0;
    while (!e.IsIdle() && ticks < 20) {
        e.Tick();
        ++ticks;
    }
    // No scans while attacking; afterwards a fresh inner action runs to its end.
    EXPECT_EQ(w.innerBuilt, 2);
    EXPECT_EQ(scan.attacks, 1);
    // The scan after the fight prefers the target last attacked.
    ASSERT_GE(scan.preferCurrentSeen.size(), 4u);
    // Scans 1 and 2 belong to the first inner run, the second one finding the target. Scan 3 is
    // the first after the fight and asks for the current target again, and scan 4 goes back to
    // false.
    EXPECT_EQ(std::vector<bool>(scan.preferCurrentSeen.begin(), scan.preferCurrentSeen.begin() + 4),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Level(e, "on-other-order"), 0);
    EXPECT_EQ(action->FlagToken(), -1);
}

TEST(ScanAndAttackAction, AnInnerActionDoneAtOnceEndsTheOrderAtOnce) {
    ScanWorld w;
    SimEntity& e = w.Unit(true);
    // An inner action of zero ticks is finished on its first run, so a single tick must both end
    // the order and leave the flag at 0.
    e.QueueAction(false, std::make_shared<ScanAndAttackAction>(e, w.Inner(0)));
    e.Tick();
    EXPECT_TRUE(e.IsIdle());
    EXPECT_EQ(Level(e, "on-order"), 0);
}

} // namespace
} // namespace Veltor::Common
