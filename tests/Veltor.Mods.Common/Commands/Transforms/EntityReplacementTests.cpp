/*
 * Tests how one entity is replaced by another of a new kind: when the change happens, what the new
 * entity is created with and what it takes over. ReplaceWorld registers an old and a new kind,
 * both with a probe that records the creation values and a part that logs the calls it receives.
 * Its Replacement method prepares the task together with a held action on the old entity, which a
 * closed gate can cancel. The tests then queue the task for the end of the frame or call Run
 * themselves, and compare the logs, the probes and the link from old to new.
 */
#include "Veltor.Mods.Common/Commands/Transforms/EntityReplacement.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Common/World/SelectionSetConfig.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntityReplacementTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Log = std::vector<std::string>;

// What a new entity was created with.
struct Seen {
    std::optional<int32_t> healthPercent;
    std::optional<int32_t> facing;
    std::optional<std::string> faction;
    // Records mere presence, since this init is looked up without reading a value from it. The
    // optional members stay empty when their init was not given.
    bool noBuildUp = false;
    std::optional<PackedCell> cell;
};

// An empty part, there because the probe's Create has to return something; the recording is
// finished by then.
class Probed final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Probed>("ReplacementTestProbed");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Probe final : public ComponentConfig {
public:
    // Keeps the address of the caller's record, which therefore has to outlive the config.
    explicit Probe(Seen& seen) : seen_(&seen) {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        // The record is cleared before it is filled, so values from an earlier entity of this kind
        // cannot pass for those of the new one.
        const TypeIndexedSet& inits = context.Inits();
        *seen_ = Seen{};
        if (const auto* h = inits.GetOrDefault<HealthInit>()) seen_->healthPercent = h->Percent();
        if (const auto* f = inits.GetOrDefault<FacingInit>()) seen_->facing = f->Value().Angle();
        if (const auto* f = inits.GetOrDefault<FactionInit>()) seen_->faction = f->Value();
        if (const auto* l = inits.GetOrDefault<LocationInit>()) seen_->cell = l->Value();
        seen_->noBuildUp = inits.GetOrDefault<NoBuildUpInit>() != nullptr;
        return std::make_unique<Probed>();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Probe>("ReplacementTestProbe").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Seen* seen_;
};

// Every part the replacement talks to, logging each call.
class Parts final : public Object,
                    public ReplacementGate,
                    public ReplacementWaiter,
                    public ReplacementListener,
                    public ReplacementInitModifier,
                    public CommandReceiver {
public:
    explicit Parts(Log& log) : log_(&log) {}
    bool IsReadyToReplace(const SimEntity&) const override { return ready; }
    // The callback is stored and not called, so the test decides when the wait is over.
    void RunWhenFinished(std::function<void()> callback) override {
        log_->push_back("wait");
        waiting = std::move(callback);
    }
    void BeforeReplaced(SimEntity&) override { log_->push_back("before"); }
    void Replaced(SimEntity&, SimEntity& replacement) override {
        // The kind's name shows which of the two entities was passed as the replacement.
        log_->push_back("after " + std::string(replacement.Descriptor() ? replacement.Descriptor()->Name() : ""));
    }
    void ModifyReplacementInits(SimEntity&, TypeIndexedSet& inits) override {
        // Logged before the early return, so the order of calls is visible even when the part
        // leaves the inits alone.
        log_->push_back("modify");
        if (!addFaction) return;
        // A faction that the settings put in is taken out first, so the set ends up with one
        // faction and not two.
        if (const FactionInit* given = inits.GetOrDefault<FactionInit>()) inits.Remove(*given);
        inits.Add(std::make_shared<FactionInit>(std::string("added")));
    }
    void ReceiveCommand(SimEntity&, const CommandRecord& command) override {
        log_->push_back("command " + command.Name() + (command.Queued() ? " queued" : ""));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Parts>("ReplacementTestParts")
                                          .Interface<ReplacementGate>()
                                          .Interface<ReplacementWaiter>()
                                          .Interface<ReplacementListener>()
                                          .Interface<ReplacementInitModifier>()
                                          .Interface<CommandReceiver>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool ready = true;
    bool addFaction = false;
    std::function<void()> waiting;

private:
    Log* log_;
};

// Runs until it is cancelled. The old entity thus keeps its replacing action while the task is
// pending, and the tests can see whether that action was cancelled.
class Hold final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return IsCanceling(); }
};

std::shared_ptr<HealthConfig> HitPoints(int32_t points) {
    auto config = std::make_shared<HealthConfig>();
    config->HitPoints = points;
    return config;
}

struct ReplaceWorld : RulesWorld {
    // Rules and kinds go in before Start. The factories capture this and the probes point at
    // members, so the fixture must stay where it was built. Separate logs for the old and the new
    // entity show which one received a call.
    ReplaceWorld() {
        worldRuleConfigs = {std::make_shared<SelectionSetConfig>(), std::make_shared<ControlGroupsConfig>()};
        // The points fit in an int32, but a hundred times as many do not, which the share
        // calculation has to cope with.
        AddDescriptor("huge", {std::make_shared<CellPositionConfig>(), HitPoints(2'000'000'000)});
        AddDescriptor("tank", {std::make_shared<CellPositionConfig>(), HitPoints(1000), std::make_shared<Probe>(before),
                               std::make_shared<MadeBy>([this] { return std::make_unique<Parts>(oldLog); })});
        AddDescriptor("deployed",
                      {std::make_shared<CellPositionConfig>(), HitPoints(400), std::make_shared<Probe>(seen),
                       std::make_shared<MadeBy>([this] { return std::make_unique<Parts>(newLog); })});
        Start();
    }
    SimEntity* Tank(PackedCell cell) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(cell));
        inits.Add(std::make_shared<OwnerInit>(*viewer));
        // The reference held here keeps the returned raw pointer usable after the entity has been
        // disposed of.
        kept.push_back(World().CreateEntityInWorld("tank", inits));
        return kept.back().get();
    }
    std::shared_ptr<EntityReplacement> Replacement(SimEntity* tank, ReplacementSettings settings, bool gated = false) {
        auto r = std::make_shared<EntityReplacement>();
        r->Entity = tank->shared_from_this();
        r->Settings = std::make_shared<const ReplacementSettings>(std::move(settings));
        r->Action = std::make_shared<Hold>();
        // The action refuses a cancel in this state, so calling the change off means making it
        // interruptible first.
        r->Action->SetInterruptible(false);
        tank->QueueAction(false, r->Action);
        r->PendingAction = r->Action;
        // Gate and waiter point into the old entity's own part and are valid as long as it lives.
        // Ungated tasks leave both unset, yet the listener and modifier calls still reach that
        // part.
        if (gated) {
            r->Gate = &tank->Get<Parts>();
            r->Waiter = &tank->Get<Parts>();
        }
        return r;
    }
    SimEntity* ReplacementOf(SimEntity* tank) { return tank->ReplacedBy(); }
    SelectionSet& Selection() { return World().WorldEntity()->Get<SelectionSet>(); }
    ControlGroups& Groups() { return World().WorldEntity()->Get<ControlGroups>(); }

    Seen before, seen;
    Log oldLog, newLog;
};

ReplacementSettings Deploy() {
    ReplacementSettings s;
    s.NewKind = "deployed";
    // One cell further along x, so an entity at (2, 3) is replaced at (3, 3).
    s.Offset = CellOffset(1, 0);
    s.Facing = TurnAngle(256);
    return s;
}

TEST(EntityReplacement, TheNewEntityTakesTheCellOwnerFacingAndHealthShare) {
    struct Case {
        int32_t hitPoints; // of 1000
        int32_t healthPercent;
        int32_t share;
    };
    // With a percent of 0 the share comes from the hit points: 500 of 1000 gives 50, 999 gives 99
    // because the fraction is dropped, and 1 gives 0. With a percent of 30 both 500 and 1000 give
    // 30.
    const std::vector<Case> cases = {{500, 0, 50}, {500, 30, 30}, {1000, 30, 30}, {999, 0, 99}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitPoints << " hit points, percent " << c.healthPercent);
        ReplaceWorld w;
        SimEntity* tank = w.Tank(PackedCell(2, 3));
        tank->Get<Health>().SetHitPoints(c.hitPoints);
        ReplacementSettings settings = Deploy();
        settings.HealthPercent = c.healthPercent;
        EntityReplacement::QueueAtFrameEnd(w.Replacement(tank, settings));
        EXPECT_EQ(w.ReplacementOf(tank), nullptr) << "nothing happens before the frame ends";
        w.World().Tick();

        // The old entity still names its successor after its own disposal.
        SimEntity* made = w.ReplacementOf(tank);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(tank->Disposed());
        EXPECT_TRUE(made->InWorld());
        EXPECT_EQ(made->Owner(), w.viewer);
        EXPECT_EQ(made->Location(), PackedCell(3, 3));
        EXPECT_EQ(w.seen.facing, 256);
        EXPECT_EQ(w.seen.healthPercent, c.share);
        // Deploy sets neither the skip flag nor a faction, so neither init may turn up.
        EXPECT_FALSE(w.seen.noBuildUp);
        EXPECT_EQ(w.seen.faction, std::nullopt);
        // A share of 0 still leaves the new entity alive, at 1 %.
        EXPECT_EQ(made->Get<Health>().HitPoints(), 400 * std::max(1, c.share) / 100);
        // The order matters to listeners: the first call comes while the old entity still stands,
        // the modifiers run before creation, and the last call needs the finished entity to pass
        // along.
        EXPECT_EQ(w.oldLog, (Log{"before", "modify", "after deployed"}));
    }
}

TEST(EntityReplacement, FlagsFactionAndModifiersReachTheCreationValues) {
    ReplaceWorld w;
    SimEntity* tank = w.Tank(PackedCell(2, 3));
    tank->Get<Parts>().addFaction = true;
    ReplacementSettings settings = Deploy();
    settings.SkipFlag = true;
    // If the settings were applied after the modifier, this value would win over the one it adds.
    settings.Faction = "north";
    w.Replacement(tank, settings)->Run(w.World());
    EXPECT_TRUE(w.seen.noBuildUp);
    // The modifier sees the settings' values and may replace them.
    EXPECT_EQ(w.seen.faction, "added");
}

TEST(EntityReplacement, SelectionControlGroupAndWaitingOrdersCarryOver) {
    ReplaceWorld w;
    SimEntity* tank = w.Tank(PackedCell(2, 3));
    SimEntity* other = w.Tank(PackedCell(5, 5));
    w.Selection().Add(*tank);
    w.Groups().AddToGroup(*tank, 3);
    auto r = w.Replacement(tank, Deploy());
    auto move = std::make_shared<CommandTargetAction>(
        "Move", CommandTarget::Cell(*w.World().Map(), PackedCell(4, 4), 0), std::nullopt);
    auto dropped =
        std::make_shared<CommandTargetAction>("Attack", CommandTarget::Entity(other->shared_from_this()), std::nullopt);
    auto guard =
        std::make_shared<CommandTargetAction>("Guard", CommandTarget::Entity(other->shared_from_this()), std::nullopt);
    // All three wait behind the held action and have not started when the replacement runs.
    tank->QueueAction(true, move);
    tank->QueueAction(true, dropped);
    tank->QueueAction(true, guard);
    // An order that is already being cancelled must not come back to life on the new entity.
    dropped->SetState(EntityActionState::Canceling);
    // A waiting order inside a child is not the chain's: it stays behind.
    move->QueueChild(std::make_shared<CommandTargetAction>(
        "Stop", CommandTarget::Cell(*w.World().Map(), PackedCell(1, 1), 0), std::nullopt));

    SimEntity* made = r->Run(w.World()).get();
    ASSERT_NE(made, nullptr);
    // The surviving orders arrive in their old sequence, and as queued commands, so the second
    // does not displace the first. The cancelled Attack and the nested Stop are absent.
    EXPECT_EQ(w.newLog, (Log{"command Move queued", "command Guard queued"}));
    EXPECT_TRUE(w.Selection().Contains(*made));
    EXPECT_EQ(w.Groups().GroupOf(*made), 3);
}

TEST(EntityReplacement, ADeadOrDisposedEntityIsNotReplaced) {
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies);
        ReplaceWorld w;
        SimEntity* tank = w.Tank(PackedCell(2, 3));
        auto r = w.Replacement(tank, Deploy());
        // The task is queued while the entity is alive and the end comes afterwards, so the check
        // has to happen when the task runs.
        EntityReplacement::QueueAtFrameEnd(r);
        if (dies)
            tank->Get<Health>().SetHitPoints(0);
        else
            tank->Destroy();
        w.World().Tick();
        EXPECT_EQ(w.ReplacementOf(tank), nullptr);
        // Not even the first listener call is made, and the empty cell shows that the probe did
        // not run, so no new entity was created.
        EXPECT_TRUE(w.oldLog.empty());
        EXPECT_FALSE(w.seen.cell.has_value());
    }
}

TEST(EntityReplacement, AGateThatIsNotReadyCallsTheChangeOffAtOnceOrAfterTheWaiter) {
    struct Case {
        bool skip;
        bool waiter;
        bool cancelledAtOnce;
    };
    // Waiting takes both a waiter and a clear skip flag. If either condition fails, Run calls the
    // change off itself.
    for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "skip " << c.skip << " waiter " << c.waiter);
        ReplaceWorld w;
        SimEntity* tank = w.Tank(PackedCell(2, 3));
        tank->Get<Parts>().ready = false;
        ReplacementSettings settings = Deploy();
        settings.SkipFlag = c.skip;
        auto r = w.Replacement(tank, settings, true);
        if (!c.waiter) r->Waiter = nullptr;
        // A reference of its own, because the task that also holds the action is dropped further
        // down.
        std::shared_ptr<EntityAction> action = r->Action;
        w.World().Tick(); // the action runs
        // Null comes back in all three cases, whether the cancel has already happened or is left
        // to the waiter.
        EXPECT_EQ(r->Run(w.World()), nullptr);
        EXPECT_EQ(w.ReplacementOf(tank), nullptr);
        EXPECT_EQ(action->IsInterruptible(), c.cancelledAtOnce);
        EXPECT_EQ(action->IsCanceling(), c.cancelledAtOnce);
        if (c.cancelledAtOnce) continue;
        // The request to wait is the one call made so far; the listener and the modifier have
        // heard nothing.
        EXPECT_EQ(w.oldLog, Log{"wait"});
        // The task is gone when the waiter calls back.
        r.reset();
        // A waiter runs its callback once and lets it go (it holds the entity).
        std::function<void()> callback;
        // Swapping empties the member before the call, so the part does not go on holding a
        // callback that in turn holds the part's owner.
        callback.swap(tank->Get<Parts>().waiting);
        callback();
        // This works without the task, so the callback must itself carry what it needs to release
        // and cancel the action.
        EXPECT_TRUE(action->IsInterruptible());
        EXPECT_TRUE(action->IsCanceling());
    }
}

TEST(EntityReplacement, TheHealthShareIsOfTheMaximumInSixtyFourBits) {
    ReplaceWorld w;
    TypeIndexedSet inits;
    inits.Add(std::make_shared<LocationInit>(PackedCell(1, 1)));
    std::shared_ptr<SimEntity> huge = w.World().CreateEntityInWorld("huge", inits);
    w.kept.push_back(huge);
    huge->Get<Health>().SetHitPoints(1'500'000'000);
    // 1500000000 * 100 is 150000000000, far beyond an int32; divided by 2000000000 it gives 75.
    EXPECT_EQ(EntityReplacement::HealthShare(*huge, 0), 75);
    EXPECT_EQ(EntityReplacement::HealthShare(*huge, 10), 10);
    std::shared_ptr<SimEntity> plain = w.World().CreateEntityInWorld("deployed", inits);
    w.kept.push_back(plain);
    // The world entity has no Health, so there is no share at all, which callers can tell apart
    // from a share of 0.
    EXPECT_EQ(EntityReplacement::HealthShare(*w.World().WorldEntity(), 0), std::nullopt);
}

} // namespace EntityReplacementTests
} // namespace Veltor::Common
