/*
 * Runs the gather loop, the work on a single cell and the cost that guides the search for cells.
 * The loop looks for a cell, queues the cell work as its child, and turns to a handover once the
 * gatherer is full. The cell work claims its cell so that others stay away, and much of the second
 * half checks when that claim begins and ends. Most tests share a scene with a settable ore field;
 * the last uses the world's own entity registry as the claim layer.
 */
#include "Veltor.Mods.Common/Helpers/DetourCost.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathQueryObserver.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherAtCellAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherListener.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include "Veltor.Game/DataTree/FlagExpression.h"

#include "../../Movement/GroundWorld.h"
#include "../../Movement/TargetLines.h"
#include "BerthFixtures.h"
#include "GatherFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace Veltor::Common {
namespace GatherActionTests {

using namespace Testing;

// The cost expected for a cell that the search must not enter.
constexpr int32_t Blocked = std::numeric_limits<int32_t>::max();

// Hears the cell work of its entity.
class WorkLog final : public Object, public GatherListener {
public:
    void MovingToCell(SimEntity&, PackedCell cell) override { moves.push_back(cell); }
    // Stores a copy of the name, because a string_view does not keep its characters alive.
    void Gathered(SimEntity&, std::string_view type) override { gathered.emplace_back(type); }
    void GatherCanceled(SimEntity&) override { ++canceled; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<WorkLog>("GatherTestWorkLog").Interface<GatherListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<PackedCell> moves;
    std::vector<std::string> gathered;
    int32_t canceled = 0;
};

// Counts the path searches, by the world frame they ran in.
class SearchLog final : public PathQueryObserver {
public:
    explicit SearchLog(SimulationWorld& world) : world(&world) {}
    // Notes the frame as the query begins, so searches that find nothing are counted as well.
    void BeginQuery(const MoverIdentity*, const std::vector<PackedCell>&, std::optional<PackedCell>) override {
        frames.push_back(world->FrameNumber());
    }
    // Empty observers: the log needs the start of a search and none of its steps.
    SearchObserver ObserverFor(const MoverIdentity*) override { return {}; }
    SearchObserver AbstractObserverFor(const MoverIdentity*) override { return {}; }
    SimulationWorld* world;
    std::vector<int32_t> frames;
};

// The gather world: the ground world with a resource field (and claim
// layer) on the world entity, a gatherer configuration enabled by the
// flag "on", and a dock that takes resources.
struct GatherScene : GroundWorld {
    // The field is handed over as a factory, so the base world can put it on the world entity
    // while it is being built. The configurations are members of this struct and do not exist
    // until the base is complete, so they are filled in the body.
    GatherScene() : GroundWorld(false, false, {[] { return std::make_unique<Field>(); }}) {
        field = World().WorldEntity()->GetOrDefault<Field>();
        config.Resources = {"ore"};
        // Off, so that a gatherer has no other work than what a test queues.
        config.GatherOnCreate = false;
        config.Condition = std::make_shared<const FlagExpression>("on");
        // Replaces the kind set by DockConfig, so that the dock takes the gatherer's kinds.
        dock.HostKinds = config.GathererKinds;
    }
    // A gatherer with one tank (and a switch) on the cell, enabled.
    SimEntity* Gatherer(PackedCell cell, int32_t capacity = 5) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<HandlerSwitch>(&switchConfig));
        parts.push_back(std::make_unique<Tank>(capacity));
        parts.push_back(std::make_unique<WorkLog>());
        parts.push_back(std::make_unique<ResourceGatherer>(&config));
        SimEntity* e = Unit(viewer, cell, std::move(parts));
        // The gatherer is disabled until this grant. The token is kept so that a test can revoke
        // the flag and disable the gatherer in the middle of its work.
        onTokens[e] = e->GrantFlag("on");
        return e;
    }
    SimEntity* Dock(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts = HostParts(dock);
        parts.push_back(std::make_unique<Silo>());
        return Unit(viewer, cell, std::move(parts));
    }
    // The gatherer's switch berthed at the dock without asking anyone.
    static void Berth(SimEntity* e, SimEntity* host) {
        HandlerSwitch& s = e->Get<HandlerSwitch>();
        // Entity and host are two separate settings of the switch and have to name the same host,
        // so both are written here.
        s.SetActiveHostEntity(host);
        s.SetActiveHost(&host->Get<RecordingHost>());
    }
    static void Fill(SimEntity* e, int32_t amount) { e->Get<ResourceGatherer>().FillStorages(*e, {{"ore", amount}}); }
    std::shared_ptr<GatherLoopAction> Loop(SimEntity* e, std::optional<PackedCell> requested = std::nullopt) {
        // The shared pointer goes back to the test, which can then read the loop's state even
        // after the entity has dropped it.
        auto loop = std::make_shared<GatherLoopAction>(*e, requested);
        e->QueueAction(false, loop);
        return loop;
    }

    Field* field;
    std::map<SimEntity*, int32_t> onTokens;
    ResourceGathererConfig config;
    HandlerSwitchConfig switchConfig;
    BerthHostConfig dock = DockConfig();
};

// Gives null both when the action has no child and when the child is of another type. The pointer
// does not own the child, so use it before the next tick replaces it.
template <class T>
T* ChildOf(const std::shared_ptr<EntityAction>& action) {
    return dynamic_cast<T*>(action->ChildAction().get());
}

// The expected costs follow the angle at the cell between the ways to the host and to the entity.
// Between the two the ways are opposite and cost 0, at a right angle they cost half the weight,
// 100, and where both lie in the same direction the full 200. A cell without an accepted resource
// costs 0 as well; it is not blocked.
TEST(GatherCellCost, WeighsACellByItsDetourFromTheWayHome) {
    GatherScene w;
    w.field->AddResource("ore", PackedCell(1, 0), 1);
    w.field->AddResource("ore", PackedCell(3, 0), 1);
    w.field->AddResource("ore", PackedCell(1, 1), 1);
    w.field->AddResource("ore", PackedCell(5, 5), 1);
    const GridMap& map = w.Map();
    GatherCellCost cost;
    cost.Map = &map;
    cost.Centre = PackedCell(0, 0);
    // Cell (5, 5) holds ore but lies at a squared distance of 25 + 25 = 50, beyond 6 * 6 = 36, so
    // the radius alone blocks it.
    cost.Radius = 6;
    cost.HostPosition = map.CellCentre(PackedCell(0, 0));
    cost.EntityPosition = map.CellCentre(PackedCell(2, 0));
    cost.Weight = 200;
    cost.Accepts = [&](PackedCell cell) { return !w.field->ContentsAt(cell).Type.empty(); };
    struct Case {
        PackedCell cell;
        int32_t expected;
    };
    const Case cases[] = {
        {PackedCell(1, 0), 0},       // between the host and the entity
        {PackedCell(3, 0), 200},     // beyond the entity
        {PackedCell(1, 1), 100},     // beside the way, at a right angle
        {PackedCell(2, 2), 0},       // no resource the gatherer takes
        {PackedCell(5, 5), Blocked}, // outside the radius
    };
    for (const Case& c : cases) EXPECT_EQ(cost(c.cell), c.expected) << c.cell.X() << "," << c.cell.Y();

    // Without a host there is no way home to weigh, so the detour of 200 falls to 0, while the
    // radius still holds.
    cost.HostPosition.reset();
    EXPECT_EQ(cost(PackedCell(3, 0)), 0);
    EXPECT_EQ(cost(PackedCell(5, 5)), Blocked);
}

// Home and entity are two cells apart on one line. From a point far out on that line, on either
// side, both lie in the same direction, so the full weight of 200 is due; overflow or rounding
// would show as another number. At either end one distance is zero and there is no angle to take,
// and the answer is defined as 0.
TEST(DetourCost, StaysExactFarFromBothEndsAndIsZeroAtEither) {
    const Int3Position home(512, 512, 0);
    const Int3Position entity(2560, 512, 0);
    // Squared lengths of about 2^44: 512 times their sum needs 64 bits.
    EXPECT_EQ(DetourCost(Int3Position(4'000'512, 512, 0), home, entity, 200), 200);
    EXPECT_EQ(DetourCost(Int3Position(-4'000'000, 512, 0), home, entity, 200), 200);
    EXPECT_EQ(DetourCost(home, home, entity, 200), 0);
    EXPECT_EQ(DetourCost(entity, home, entity, 200), 0);
}

TEST(GatherLoopAction, AClaimedRequestedCellIsDroppedForTheNearestFreeOne) {
    GatherScene w;
    w.field->AddResource("ore", PackedCell(4, 4), 3);
    w.field->AddResource("ore", PackedCell(5, 1), 3);
    // Marks the cell as taken directly in the field, without a second gatherer that would have to
    // claim it.
    w.field->claimed.insert({4, 4});
    SimEntity* e = w.Gatherer(PackedCell(1, 1));
    // The loop is never queued; FindGatherCell is called by hand, so a single search is tested
    // without any movement.
    GatherLoopAction loop(*e, PackedCell(4, 4));
    EXPECT_EQ(loop.FindGatherCell(*e), PackedCell(5, 1));
    // The request is cleared for good, so later searches do not come back to the claimed cell.
    EXPECT_FALSE(loop.RequestedCell().has_value());
    // Nothing else to take: nothing found.
    w.field->claimed.insert({5, 1});
    EXPECT_FALSE(loop.FindGatherCell(*e).has_value());
}

// The ore on (5, 5) is five cells from the requested (1, 2), far outside the local radius of 1, so
// the first search must fail. A single tick has to bring both the failure and the wide search; if
// the loop waited in between, it would be idle here and have no child.
TEST(GatherLoopAction, AFailedSearchAroundTheLastCellSearchesAgainWideInTheSameTick) {
    GatherScene w;
    w.config.LocalSearchRadius = 1;
    w.field->AddResource("ore", PackedCell(5, 5), 3);
    SimEntity* e = w.Gatherer(PackedCell(1, 1));
    // The requested cell holds nothing: it becomes the last cell and is dropped.
    auto loop = w.Loop(e, PackedCell(1, 2));
    w.Tick();
    EXPECT_FALSE(loop->IsIdle());
    EXPECT_EQ(loop->LastCell(), PackedCell(5, 5));
    auto* work = ChildOf<GatherAtCellAction>(loop);
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->Cell(), PackedCell(5, 5));
    EXPECT_TRUE(loop->WorkQueued());
}

// The field is empty, so the loop never finds work. It must stay the current action and search at
// a steady pace: searching on each tick would waste time, and ending would leave the gatherer idle
// when ore appears.
TEST(GatherLoopAction, AnIdleLoopAlternatesOneWaitWithOneSearch) {
    GatherScene w;
    SearchLog searches(w.World());
    w.pathFinder->SetQueryObserver(&searches);
    SimEntity* e = w.Gatherer(PackedCell(1, 1));
    auto loop = w.Loop(e);
    w.Tick(100);
    EXPECT_TRUE(loop->IsIdle());
    EXPECT_EQ(e->CurrentAction(), loop);
    // Three searches within 100 ticks give at least two gaps to compare and hold the period below
    // 50.
    ASSERT_GE(searches.frames.size(), 3u);
    const int32_t period = searches.frames[1] - searches.frames[0];
    EXPECT_GE(period, 25);
    for (std::size_t i = 1; i < searches.frames.size(); ++i)
        EXPECT_EQ(searches.frames[i] - searches.frames[i - 1], period) << i;
}

// The berth offset of one cell puts the dock's berth on (2, 1), exactly where the empty gatherer
// stands. With no ore to find it must clear the berth for others, and it goes four cells down the
// same column, to (2, 5).
TEST(GatherLoopAction, AnIdleEmptyGathererOnItsHostsCellMovesOffBelowIt) {
    GatherScene w;
    w.dock.BerthOffset = Int3Offset(1024, 0, 0);
    SimEntity* host = w.Dock(PackedCell(1, 1));
    SimEntity* e = w.Gatherer(PackedCell(2, 1));
    GatherScene::Berth(e, host);
    auto loop = w.Loop(e);
    w.Tick(60);
    EXPECT_EQ(e->Location(), PackedCell(2, 5));
}

// Both gatherers are full, 2 of 2, and there is ore in the field, so neither case is short of
// work. Without an active host the loop queues an approach to one; with an active host a second
// approach would disturb the visit under way, so it waits without a child.
TEST(GatherLoopAction, AFullGathererHandsOverOnceAndWaitsWhileItsHostIsActive) {
    GatherScene w;
    w.field->AddResource("ore", PackedCell(4, 4), 3);
    SimEntity* host = w.Dock(PackedCell(5, 1));
    struct Case {
        bool berthed;
        bool handover;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // The flag counts as 0 or 1, which puts the gatherers on rows 1 and 4, clear of each
        // other.
        SimEntity* e = w.Gatherer(PackedCell(1, 1 + 3 * c.berthed), 2);
        GatherScene::Fill(e, 2);
        if (c.berthed) GatherScene::Berth(e, host);
        auto loop = std::make_shared<GatherLoopAction>(*e, std::nullopt);
        e->QueueAction(false, loop);
        // Ticks this one action once, not the whole world, so the loop's first decision can be
        // read before anything else happens.
        e->CurrentAction()->TickOuter(*e);
        EXPECT_EQ(loop->HandoverQueued(), c.handover) << c.berthed;
        EXPECT_EQ(ChildOf<HandlerApproachAction>(loop) != nullptr, c.handover) << c.berthed;
        if (!c.handover) {
            EXPECT_EQ(loop->ChildAction(), nullptr);
        }
    }
}

// The capacity of 50 against 2 units of ore keeps the gatherer from filling up, so a handover
// cannot be what ends the loop. What differs between the runs is KeepGathering alone.
TEST(GatherLoopAction, FurtherOrdersEndTheLoopOnceItHasWorkedUnlessItKeepsGathering) {
    for (const bool keep : {false, true}) {
        GatherScene w;
        w.config.KeepGathering = keep;
        w.field->AddResource("ore", PackedCell(1, 1), 2);
        SimEntity* e = w.Gatherer(PackedCell(1, 1), 50);
        auto loop = w.Loop(e);
        w.Tick();
        ASSERT_TRUE(loop->WorkQueued());
        // Appended behind the loop, which stays current. The loop has already worked by now, so
        // the waiting order is reason enough to finish, unless it is told to keep gathering.
        e->QueueAction(true, std::make_shared<WaitTicksAction>(5, true));
        w.Tick(20);
        EXPECT_EQ(loop->State() == EntityActionState::Done, !keep) << keep;
    }
}

TEST(GatherLoopAction, ItsLinesAreTheChildsThenTheRequestedCellOrTheHost) {
    GatherScene w;
    w.field->AddResource("ore", PackedCell(4, 4), 3);
    SimEntity* host = w.Dock(PackedCell(5, 1));
    SimEntity* e = w.Gatherer(PackedCell(1, 1));
    GatherScene::Berth(e, host);
    auto loop = w.Loop(e, PackedCell(4, 4));
    w.Tick();
    std::vector<TargetLineNode> lines = LinesOf(*loop, *e);
    // At least one line comes from the child and one from the loop itself; the loop's own is last
    // and leads to the requested cell.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back().Colour, w.config.LineColour);
    EXPECT_EQ(w.Map().CellOfPosition(lines.back().Target.CenterPosition()), PackedCell(4, 4));

    // Never run, so it has no child, and without a requested cell its one line leads to the active
    // host, in the switch's colour and not the gatherer's.
    GatherLoopAction plain(*e, std::nullopt);
    lines = LinesOf(plain, *e);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.TargetEntity().get(), host);
    EXPECT_EQ(lines[0].Colour, w.switchConfig.TargetLineColor);
}

// A facing count of 4 splits the circle into steps of 256. Facing 100 is nearer to 0 than to 256
// and turns to 0, facing 200 is 56 away from 256 and turns there, and 512 is already a step and
// stays. A count of 0 accepts the facing as it is.
TEST(GatherAtCellAction, WorksInAQuantisedFacingOrAnyForACountOfZero) {
    struct Case {
        int32_t count;
        int32_t facing;
        std::optional<int32_t> turnsTo;
    };
    const Case cases[] = {{0, 100, std::nullopt}, {4, 100, 0}, {4, 200, 256}, {4, 512, std::nullopt}};
    for (const Case& c : cases) {
        GatherScene w;
        w.config.GatherSettings = {c.count, 4, 4, 25, 200};
        w.field->AddResource("ore", PackedCell(2, 2), 5);
        SimEntity* e = w.Gatherer(PackedCell(2, 2));
        GroundWorld::MoverOf(e).SetFacing(TurnAngle(c.facing));
        auto work = std::make_shared<GatherAtCellAction>(*e, PackedCell(2, 2));
        e->QueueAction(false, work);
        e->CurrentAction()->TickOuter(*e);
        auto* turn = ChildOf<TurnAction>(work);
        EXPECT_EQ(turn != nullptr, c.turnsTo.has_value()) << c.count << " " << c.facing;
        if (turn != nullptr) {
            EXPECT_EQ(turn->Desired(), TurnAngle(*c.turnsTo));
        }
        // Within the one tick the action either starts a turn or takes a unit, never both.
        EXPECT_EQ(e->Get<WorkLog>().gathered.size(), c.turnsTo ? 0u : 1u) << c.count << " " << c.facing;
    }
}

// The amount taken is the smaller of density and capacity: the first case empties a cell of 3 with
// room for 10, the second fills a tank of 4 from a cell of 10. The listener must hear one event
// per unit, so its count equals the tank's total.
TEST(GatherAtCellAction, TakesOneUnitPerWorkStepUntilFullOrTheCellIsEmpty) {
    struct Case {
        int32_t density;
        int32_t capacity;
        int32_t taken;
    };
    for (const Case c : {Case{3, 10, 3}, Case{10, 4, 4}}) {
        GatherScene w;
        w.field->AddResource("ore", PackedCell(3, 2), c.density);
        SimEntity* e = w.Gatherer(PackedCell(1, 2), c.capacity);
        auto work = std::make_shared<GatherAtCellAction>(*e, PackedCell(3, 2));
        e->QueueAction(false, work);
        w.Tick(200);
        EXPECT_EQ(work->State(), EntityActionState::Done);
        EXPECT_EQ(e->Location(), PackedCell(3, 2));
        EXPECT_EQ(e->Get<Tank>().Total(), c.taken);
        EXPECT_EQ(e->Get<WorkLog>().gathered.size(), static_cast<std::size_t>(c.taken));
        EXPECT_EQ(e->Get<WorkLog>().moves.front(), PackedCell(3, 2));
    }
}

// A claim that outlives its work would keep others off the cell for good, so the four ways out are
// tried one by one. The rival's view is checked as well as the claim itself, since that is what
// decides whether another gatherer may come.
TEST(GatherAtCellAction, TheClaimLastsFromTheFirstRunToEveryWayOut) {
    enum class Exit { Finished, Canceled, Disabled, Destroyed };
    for (const Exit exit : {Exit::Finished, Exit::Canceled, Exit::Disabled, Exit::Destroyed}) {
        GatherScene w;
        // A single unit lets the work finish by itself. With 50 units and a tank of 100 the cell
        // neither empties nor fills the gatherer, so the chosen exit is what ends the work.
        w.field->AddResource("ore", PackedCell(3, 3), exit == Exit::Finished ? 1 : 50);
        SimEntity* e = w.Gatherer(PackedCell(3, 3), 100);
        SimEntity* rival = w.Gatherer(PackedCell(1, 1));
        auto work = std::make_shared<GatherAtCellAction>(*e, PackedCell(3, 3));
        // Creating the action claims nothing; the claim comes with its first run.
        EXPECT_FALSE(w.field->ClaimOf(*e).has_value());
        e->QueueAction(false, work);
        w.Tick();
        ASSERT_TRUE(work->HoldsClaim());
        EXPECT_FALSE(w.field->IsFreeFor(*rival, PackedCell(3, 3)));

        switch (exit) {
        case Exit::Finished: w.Tick(10); break;
        // Neither cancelling nor destroying gets a tick here, so the claim must be gone when the
        // call returns. Disabling is noticed when the action next runs.
        case Exit::Canceled: e->CancelCurrentAction(); break;
        case Exit::Disabled:
            e->RevokeFlag(w.onTokens[e]);
            ASSERT_TRUE(e->Get<ResourceGatherer>().IsDisabled());
            w.Tick(6); // the work wait runs out first
            break;
        case Exit::Destroyed: e->Destroy(); break;
        }
        EXPECT_FALSE(w.field->ClaimOf(*e).has_value()) << static_cast<int>(exit);
        EXPECT_TRUE(w.field->IsFreeFor(*rival, PackedCell(3, 3))) << static_cast<int>(exit);
        // Listeners hear of a cancel when the work is broken off by an order or by disabling, but
        // not when it finishes or the entity is destroyed.
        EXPECT_EQ(e->Get<WorkLog>().canceled, exit == Exit::Canceled || exit == Exit::Disabled ? 1 : 0)
            << static_cast<int>(exit);
    }
}

// Both actions belong to one gatherer, and a claim is looked up by its entity. If the first action
// released again while ending, it would take away the claim that the second has made since.
TEST(GatherAtCellAction, ALaterCancelOfAnEndedClaimLeavesTheNewerClaimStanding) {
    GatherScene w;
    w.field->AddResource("ore", PackedCell(3, 3), 50);
    w.field->AddResource("ore", PackedCell(4, 3), 50);
    SimEntity* e = w.Gatherer(PackedCell(3, 3), 100);
    auto first = std::make_shared<GatherAtCellAction>(*e, PackedCell(3, 3));
    e->QueueAction(false, first);
    w.Tick();
    // Cancelled directly and not through the entity, so the action stays current until a later
    // tick ends it and the second can start.
    first->Cancel(*e, false);
    auto second = std::make_shared<GatherAtCellAction>(*e, PackedCell(4, 3));
    e->QueueAction(true, second);
    w.Tick(3);
    ASSERT_EQ(first->State(), EntityActionState::Done);
    EXPECT_EQ(w.field->ClaimOf(*e), std::make_pair(4, 3));
}

} // namespace GatherActionTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace GatherActionTests {

// Ore on every cell, as much as the test wants; no claims of its own.
class OreEverywhere final : public Object, public ResourceLayer {
public:
    int32_t MaxDensity(std::string_view) const override { return 12; }
    bool CanAddResource(std::string_view, PackedCell, bool) const override { return true; }
    // The same 10 units whatever was removed, so a cell never runs dry and the work does not end
    // for want of ore.
    ResourceCellContents ContentsAt(PackedCell) const override { return {"ore", 10}; }
    int32_t AddResource(std::string_view, PackedCell, int32_t amount) override { return amount; }
    // Reports the whole amount as taken but keeps no count.
    int32_t RemoveResource(std::string_view, PackedCell, int32_t amount) override { return amount; }
    void ClearResource(PackedCell) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OreEverywhere>("GatherTestOreEverywhere").Interface<ResourceLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Uses no scene field, so the claims must come from the registry on the world entity. One
// gatherer's claim keeps its ally off the cell but does not bind an enemy.
TEST(GatherAtCellAction, TheWorldsKeyedRegistryKeepsAlliedGatherersOffAClaimedCell) {
    GroundWorld w(
        false, false,
        {[] { return std::make_unique<OreEverywhere>(); }, [] { return std::make_unique<KeyedEntityRegistry>(); }});
    ResourceGathererConfig config;
    config.Resources = {"ore"};
    config.GatherOnCreate = false;
    auto gatherer = [&](ParticipantObject* owner, PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts;
        // A roomy tank keeps the first gatherer from filling up, so its claim lasts through the
        // checks.
        parts.push_back(std::make_unique<Tank>(100));
        // This configuration has no condition, so no flag has to be granted before the gatherer
        // works.
        parts.push_back(std::make_unique<ResourceGatherer>(&config));
        return w.Unit(owner, cell, std::move(parts));
    };
    SimEntity* first = gatherer(w.viewer, PackedCell(3, 3));
    SimEntity* ally = gatherer(w.ally, PackedCell(1, 1));
    SimEntity* enemy = gatherer(w.enemy, PackedCell(5, 5));
    auto work = std::make_shared<GatherAtCellAction>(*first, PackedCell(3, 3));
    first->QueueAction(false, work);
    w.Tick();
    ASSERT_TRUE(work->HoldsClaim());
    // The gatherers find the registry as the world's claim layer.
    const ResourceClaimLayer* claims = ally->Get<ResourceGatherer>().Claims();
    ASSERT_EQ(claims, KeyedEntityRegistry::Of(w.World()));
    EXPECT_FALSE(claims->IsFreeFor(*ally, PackedCell(3, 3)));
    EXPECT_TRUE(claims->IsFreeFor(*enemy, PackedCell(3, 3)));
    // The claim ends with the cancel itself; the ally sees the cell free without another tick.
    first->CancelCurrentAction();
    EXPECT_TRUE(claims->IsFreeFor(*ally, PackedCell(3, 3)));
}

} // namespace GatherActionTests
} // namespace Veltor::Common
