/*
 * Gives flyers orders, idle ticks and creation values and checks the actions, reservations and
 * positions that follow. CommandWorld supplies the map, the config and helpers that build orders
 * and list the queued actions; Created adds flyers that run their creation action first. Many
 * checks read the action chain right after a call, before a tick can change it, while others tick
 * a known number of times. The config is shared by the flyers of a world, so tests set it before
 * they add one.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/AirTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "AirTestWorld.h"
#include "../TargetLines.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "../../Orders/AskRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AirCommandTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

// Grass everywhere but rock in column 0.
struct CommandWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~CommandWorld() { ReleaseWorld(); }
    // Rock in column 0 together with Grass as the single landable type makes cells such as (0, 8)
    // places where a flyer cannot land. The tests for refused landings rest on this.
    CommandWorld()
        : AirTestWorld(16, [](int32_t x, int32_t) { return x == 0 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); }) {
        config.Speed = 100;
        config.Repulsable = false;
        config.CruiseHeight = 600;
        config.LandableTerrainTypes = {"Grass"};
        config.TargetLineColour = ArgbColor(0xFF112233);
    }
    SimEntity& Flyer(Int3Position at, std::vector<std::unique_ptr<Object>> extra = {}) {
        return AddFlyer(config, at, TurnAngle(0), std::move(extra));
    }
    // Adds a new entity at each call with nothing but a reservation part. It has no position,
    // which is enough for a flyer to hold it but not to fly to it.
    SimEntity& Pad() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<LandingReservation>());
        return Add("pad", std::move(parts));
    }
    // Builds the record directly and does not go through the mover's IssueCommand, so
    // ResolveCommand can be tested with names and targets of the test's choice.
    CommandRecord Order(std::string_view name, SimEntity& e, CommandTarget target, bool queued = false) const {
        return CommandRecord::CreateWithTarget(std::string(name), e.shared_from_this(), std::move(target), queued);
    }
    CommandTarget At(PackedCell cell) const { return CommandTarget::Cell(*world->Map(), cell, 0); }
    // The class names of the chain, from the current action on.
    static std::vector<std::string> Chain(const SimEntity& e) {
        // An idle entity has no current action and gives an empty list. The raw pointers are good
        // as long as the entity is not ticked during the walk, since the chain itself owns the
        // actions.
        std::vector<std::string> names;
        for (EntityAction* a = e.CurrentAction().get(); a != nullptr; a = a->NextAction().get())
            names.emplace_back(a->Type().Name());
        return names;
    }
    AirMoverConfig config;
};

TEST(AirMoverCommands, MoveAndLandGoToTheClampedCellAndReleaseUnlessQueued) {
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued);
        CommandWorld w;
        SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
        AirMover& m = MoverOf(e);
        // Held before the order arrives, so the check after it can tell whether the order let the
        // pad go.
        m.MakeReservation(w.Pad());
        // 40 cells of 1024 units to the side of cell (8, 8) is column 48, far off the map, so the
        // order has to be pulled back to a cell inside.
        const Int3Position outside = w.Above(PackedCell(8, 8), 0) + Int3Offset(40 * 1024, 0, 0);
        m.ResolveCommand(e, w.Order(AirMover::MoveCommand, e, CommandTarget::Position(outside), queued));
        // An order that replaces the current work drops the pad at once, while a queued one leaves
        // it held, because the flyer may still need it until its turn comes.
        EXPECT_EQ(m.HasReservation(), queued);
        auto* move = dynamic_cast<MoveWithinRangeAction*>(e.CurrentAction().get());
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->CloseEnoughRange, AirMover::MoveCommandRange);
        const GridMap& map = *w.world->Map();
        const PackedCell cell = map.CellOfPosition(move->Target().CenterPosition());
        EXPECT_EQ(cell, map.ClampCell(map.CellOfPosition(outside)));
        EXPECT_TRUE(map.Contains(cell));
        const std::vector<TargetLineNode> lines = Testing::LinesOf(e.CurrentAction(), e);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Colour, w.config.TargetLineColour);
        // The line is drawn to the clamped target and not to the point that was ordered, so the
        // player sees where the flyer really goes.
        EXPECT_EQ(lines[0].Target.CenterPosition(), move->Target().CenterPosition());

        // Queued in both passes, so it must go behind the move. A landing shows up in the chain as
        // a MoveAction, a plain move as a MoveWithinRangeAction.
        m.ResolveCommand(e, w.Order(AirMover::LandCommand, e, w.At(PackedCell(3, 3)), true));
        EXPECT_EQ(CommandWorld::Chain(e), (std::vector<std::string>{"MoveWithinRangeAction", "MoveAction"}));
    }
}

TEST(AirMoverCommands, TheTerrainTargeterMovesOrWithTheForcingModifierLands) {
    struct Case {
        const char* what;
        PackedCell cell;
        int32_t modifiers;
        bool landOnModifier, modifierRequired;
        const char* command; // null: refused
    };
    const int32_t force = AirMover::ForceModifier;
    // Landing needs the modifier, ForceLandOnModifier and a landable cell together; when one of
    // them is lacking the order becomes a move. A required modifier that is not given refuses the
    // target altogether, even on open grass.
    for (const Case& c : {
             Case{"a move", PackedCell(8, 8), 0, true, false, "Move"},
             Case{"forcing onto grass lands", PackedCell(8, 8), force, true, false, "Land"},
             Case{"forcing onto rock moves", PackedCell(0, 8), force, true, false, "Move"},
             Case{"landing on the modifier is off", PackedCell(8, 8), force, false, false, "Move"},
             Case{"the modifier is needed", PackedCell(8, 8), 0, true, true, nullptr},
             Case{"the needed modifier given", PackedCell(8, 8), force, true, true, "Land"},
         }) {
        SCOPED_TRACE(c.what);
        CommandWorld w;
        w.config.ForceLandOnModifier = c.landOnModifier;
        // Left unset in the other cases, so there the mover has no condition that could ask for
        // the modifier.
        if (c.modifierRequired) w.config.ForceModifierCondition = std::make_shared<FlagExpression>("forced");
        SimEntity& e = w.Flyer(w.Above(PackedCell(4, 4), 600));
        AirMover& m = MoverOf(e);
        if (c.modifierRequired) {
            e.GrantFlag("forced");
            // The flag alone is not relied on: the levels are handed to the mover directly, so
            // that its requirement is up to date before the targeter is asked.
            m.UpdateForceModifierRequired(e.FlagLevels());
        }
        // The third targeter is the one for terrain. The tests depend on this order, and at throws
        // if the list is shorter.
        CommandTargetRule& targeter = *m.CommandTargeters().at(2);
        // A marker text shows whether the targeter wrote to the cursor; a refused target must
        // leave it as it was.
        std::string cursor = "unchanged";
        ASSERT_EQ(Testing::AskRule(targeter, e, w.At(c.cell), c.modifiers, cursor), c.command != nullptr);
        if (c.command == nullptr) {
            EXPECT_EQ(cursor, "unchanged");
            continue;
        }
        EXPECT_EQ(cursor, w.config.Cursor);
        // CommandName takes no modifiers, so it reflects the question asked just before. Reading
        // it ahead of AskRule would not give the answer for this case.
        EXPECT_EQ(targeter.CommandName(), c.command);
        const std::optional<CommandRecord> order = m.IssueCommand(e, targeter, w.At(c.cell), false);
        ASSERT_TRUE(order.has_value());
        EXPECT_EQ(order->Name(), c.command);
    }
    // Entities are for the dock targeters.
    CommandWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(4, 4), 600));
    std::string cursor;
    EXPECT_FALSE(Testing::AskRule(*MoverOf(e).CommandTargeters().at(2), e,
                                  CommandTarget::Entity(w.Pad().shared_from_this()), 0, cursor));
}

TEST(AirMoverCommands, StopCancelsAndReleasesAndADisabledMoverIgnoresOrders) {
    CommandWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    AirMover& m = MoverOf(e);
    m.MakeReservation(w.Pad());
    m.ResolveCommand(e, w.Order(AirMover::MoveCommand, e, w.At(PackedCell(2, 2))));
    m.ResolveCommand(e, w.Order(AirMover::StopCommand, e, CommandTarget::None));
    // A stop cancels what is running, and the cancelled move needs a tick to end. After it the
    // flyer may be idle or already circling, so both are accepted below.
    e.Tick();
    EXPECT_FALSE(m.HasReservation());
    EXPECT_TRUE(IsOfType<FlyIdleAction>(e.CurrentAction().get()) || e.IsIdle());
    EXPECT_EQ(m.CommandVoice(e, w.Order(AirMover::StopCommand, e, CommandTarget::None)), w.config.Voice);
    // An order the mover does not know gets no voice at all, which leaves it to be answered
    // elsewhere.
    EXPECT_EQ(m.CommandVoice(e, w.Order("Attack", e, CommandTarget::None)), std::nullopt);
    m.ResolveCommand(e, w.Order(AirMover::MoveAsideCommand, e, CommandTarget::None));
    EXPECT_TRUE(IsOfType<MoveAsideAction>(e.CurrentAction().get()));
}

// What an idle flyer does, by its idle behaviour and where it is.
TEST(AirMoverIdle, TheIdleBehaviourDecidesTheNextActions) {
    struct Case {
        const char* what;
        int32_t behaviour;
        PackedCell cell;
        int32_t height;
        bool landable, reserved;
        // The expected actions from the current one on; an empty list means that the flyer stays
        // as it is.
        std::vector<std::string> chain;
    };
    using Names = std::vector<std::string>;
    // The behaviour number matters in the air: 0 circles, 1 lands or circles when it cannot, 3 and
    // 4 leave the map and are then disposed of. On the ground the cell decides, and a flyer on
    // rock climbs away unless it holds a reservation.
    for (const Case& c : {
             Case{"circles", 0, PackedCell(8, 8), 600, true, false, Names{"FlyIdleAction"}},
             Case{"lands", 1, PackedCell(8, 8), 600, true, false, Names{"MoveAction"}},
             Case{"nowhere to land", 1, PackedCell(8, 8), 600, false, false, Names{"FlyIdleAction"}},
             Case{"straight out", 3, PackedCell(8, 8), 600, true, false,
                  Names{"AirTargetAction", "DisposeEntityAction"}},
             Case{"out by the edge", 4, PackedCell(8, 13), 600, true, false,
                  Names{"AirTargetAction", "DisposeEntityAction"}},
             Case{"stays landed", 0, PackedCell(8, 8), 0, true, false, Names{}},
             Case{"landed on rock", 0, PackedCell(0, 8), 0, true, false, Names{"ClimbToCruiseAction"}},
             Case{"landed on rock, waiting for a host", 0, PackedCell(0, 8), 0, true, true, Names{}},
         }) {
        SCOPED_TRACE(c.what);
        CommandWorld w;
        w.config.IdleBehaviour = c.behaviour;
        // With no landable type left even grass is refused, which sends the landing behaviour back
        // to circling.
        if (!c.landable) w.config.LandableTerrainTypes.clear();
        SimEntity& e = w.Flyer(w.Above(c.cell, c.height));
        AirMover& m = MoverOf(e);
        if (c.reserved) m.MakeReservation(w.Pad());
        // Calls the idle hook directly and without a tick, so the chain holds just what the hook
        // queued and nothing has run yet.
        m.TickIdle(e);
        EXPECT_EQ(CommandWorld::Chain(e), c.chain);
        // Behaviour 3 flies straight on, but 4 picks a target, which must lie in the edge cell
        // nearest to the flyer and not merely somewhere ahead.
        if (c.behaviour == 4) {
            auto* out = dynamic_cast<AirTargetAction*>(e.CurrentAction().get());
            ASSERT_NE(out, nullptr);
            EXPECT_TRUE(out->HasTarget());
            EXPECT_EQ(w.world->Map()->CellOfPosition(out->Target().CenterPosition()),
                      w.world->Map()->NearestEdgeCell(c.cell));
        }
    }
}

TEST(AirMoverIdle, AnIdleFlyerIsSentOnByTheWorldTick) {
    CommandWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    // No order is given here. Two ticks are enough for the entity to become idle and have the
    // mover's hook queue the circling.
    e.Tick();
    e.Tick();
    EXPECT_TRUE(IsOfType<FlyIdleAction>(e.CurrentAction().get()));
    // Idle flight does not call the mover's own idle hook again.
    for (int i = 0; i < 5; ++i) e.Tick();
    // If the hook ran again during idle flight, further actions would pile up behind the first,
    // and the chain would be longer than one.
    EXPECT_EQ(CommandWorld::Chain(e), std::vector<std::string>{"FlyIdleAction"});
}

TEST(MoveAsideAction, AFlyerFliesAShortRandomWay) {
    CommandWorld w;
    // The length and direction are drawn at random, so the limits are tried on eight flyers in the
    // same world, which goes on with the same random sequence.
    for (int i = 0; i < 8; ++i) {
        SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
        AirMover& m = MoverOf(e);
        m.MakeReservation(w.Pad());
        auto aside = std::make_shared<MoveAsideAction>(e.shared_from_this());
        e.QueueAction(false, aside);
        e.Tick();
        auto* move = dynamic_cast<MoveWithinRangeAction*>(aside->ChildAction().get());
        ASSERT_NE(move, nullptr);
        // Measured from the starting point and not from where the flyer is after its first tick.
        // The limits correspond to a draw from 512 to 2048, half a cell to two cells, with a
        // little slack for rounding.
        const int32_t length = (move->Target().CenterPosition() - w.Above(PackedCell(8, 8), 600)).Length();
        // The rotation may round the drawn length by a unit or two.
        EXPECT_GE(length, 510);
        EXPECT_LE(length, 2049);
        // The pad is let go as the flyer moves aside, so another one can use it in the meantime.
        EXPECT_FALSE(m.HasReservation());
    }
}

TEST(MoveAsideAction, AFlyerThatMayNotMoveStays) {
    struct Case {
        const char* what;
        bool paused, forceModifier;
        // The last case starts at x = -2048, two cells left of the map; the other two are inside
        // it and are held back by their condition alone.
        Int3Position at;
    };
    for (const Case c : {Case{"paused", true, false, Int3Position(8 * 1024, 8 * 1024, 600)},
                         Case{"needs the forcing modifier", false, true, Int3Position(8 * 1024, 8 * 1024, 600)},
                         Case{"outside the map", false, false, Int3Position(-2048, 8 * 1024, 600)}}) {
        SCOPED_TRACE(c.what);
        CommandWorld w;
        if (c.forceModifier) w.config.ForceModifierCondition = std::make_shared<FlagExpression>("forced");
        SimEntity& e = w.Flyer(c.at);
        AirMover& m = MoverOf(e);
        // Called in every case, with true for the paused one; the others thus rule out the pause
        // as the reason for staying.
        m.SetSecondConditionMet(c.paused);
        if (c.forceModifier) {
            e.GrantFlag("forced");
            m.UpdateForceModifierRequired(e.FlagLevels());
            ASSERT_TRUE(m.ForceModifierRequired());
        }
        // The shared random sequence serves the whole simulation. A draw for a move that does not
        // happen would shift the numbers that come after it, so the count must be the same before
        // and after.
        const int32_t draws = w.world->SharedRandom().TotalCount();
        auto aside = std::make_shared<MoveAsideAction>(e.shared_from_this());
        e.QueueAction(false, aside);
        e.Tick();
        // One tick is enough: the action ends by itself instead of waiting until the flyer may
        // move again.
        EXPECT_EQ(aside->State(), EntityActionState::Done);
        EXPECT_EQ(w.world->SharedRandom().TotalCount(), draws);
    }
}

// Keeps the calls in the order they arrive, so a test can check both how often a component was
// told and that the warning came before the touchdown.
class ClearanceLog final : public Object, public CellClearanceListener {
public:
    void RunOverOnArrival(SimEntity&, SimEntity&) override { heard.emplace_back("touchdown"); }
    void RunOverOnNotice(SimEntity&, SimEntity&) override { heard.emplace_back("warning"); }
    std::vector<std::string> heard;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ClearanceLog>("AirTestClearanceLog").Interface<CellClearanceListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(AirMoverCellClearing, GroundOccupiesHearOncePerAcceptingComponent) {
    CommandWorld w;
    w.config.ClearanceClasses = {"crush"};
    // The flyers on the ground get a config of their own, without clearance classes, so the lander
    // is the one that does the clearing.
    AirMoverConfig standing;
    auto occupant = [&](int32_t height, int clearances) -> SimEntity& {
        std::vector<std::unique_ptr<Object>> parts;
        // Each of these parts accepts being cleared by itself, so an occupant can accept twice,
        // once or not at all.
        for (int i = 0; i < clearances; ++i) parts.push_back(std::make_unique<Testing::CrushClearance>());
        parts.push_back(std::make_unique<ClearanceLog>());
        return w.AddFlyer(standing, w.Above(PackedCell(8, 8), height), TurnAngle(0), std::move(parts));
    };
    SimEntity& twice = occupant(0, 2);
    // Accepts clearance but hovers at 300 over the same cell, which must keep it from hearing even
    // the warning.
    SimEntity& above = occupant(300, 1);
    // Stands on the ground but has no part that accepts, so it must hear nothing either.
    SimEntity& refuses = occupant(0, 0);
    SimEntity& lander = w.Flyer(w.Above(PackedCell(8, 8), 100));
    AirMover& m = MoverOf(lander);
    // Sends the warnings ahead of the landing; the two position changes below are responsible for
    // the touchdown.
    m.NotifyApproach(lander);
    // Touching down is heard at ground level only.
    m.SetPosition(lander, w.Above(PackedCell(8, 8), 50));
    // The step to height 50 just before this must stay silent. If it counted as well, the list
    // below would hold four touchdowns instead of two.
    m.SetPosition(lander, w.Above(PackedCell(8, 8), 0));
    using Heard = std::vector<std::string>;
    // Two accepting parts give two calls per event, although there is one listener. The warnings
    // come first because the approach is announced before the landing.
    EXPECT_EQ(twice.Get<ClearanceLog>().heard, (Heard{"warning", "warning", "touchdown", "touchdown"}));
    EXPECT_TRUE(above.Get<ClearanceLog>().heard.empty());
    EXPECT_TRUE(refuses.Get<ClearanceLog>().heard.empty());
}

} // namespace AirCommandTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace AirCommandTests {

// A flyer made with the creation values given, in the world.
SimEntity& Created(CommandWorld& w, Int3Position at, bool flag, int32_t delay,
                   std::optional<std::vector<PackedCell>> cells = std::nullopt) {
    // The mover is built from these values directly and not through Flyer, which has no way to
    // pass a delay, a flag or cells.
    AirMoverStart start;
    start.Position = at;
    start.CreationFlag = flag;
    start.CreationDelay = delay;
    // An absent list and an empty one are different values and are passed on as such; leaving the
    // argument out does not mean an empty list.
    start.CreationCells = std::move(cells);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<AirMover>(w.config, start));
    auto e = w.world->CreateEntity(false, "flyer", std::move(parts));
    // The owner is set before the entity enters the world, so whatever runs on entry already finds
    // it.
    e->SetOwner(w.owners[0]);
    w.world->AddEntity(*e);
    // The stored pointer shares ownership of the entity, so the reference returned below stays
    // good after the local one is gone.
    w.flyers.push_back(e);
    return *e;
}

// Starts at the action's child and follows the queue behind it. Without a child the result is
// empty, and grandchildren are not listed.
std::vector<std::string> ChildNames(const EntityAction& action) {
    std::vector<std::string> children;
    for (EntityAction* a = action.ChildAction().get(); a != nullptr; a = a->NextAction().get())
        children.emplace_back(a->Type().Name());
    return children;
}

TEST(AirCreationAction, ANewFlyerStartsAsItsCreationSays) {
    struct Case {
        const char* what;
        bool flag, startAtCruise;
        int32_t delay;
        PackedCell cell;
        int32_t height;
        bool standing, withCells;
    };
    // Set down without cells to fly to, it stays on the ground; rock (x = 0)
    // is no place to land, so there it climbs to cruise height instead.
    for (const Case c : {Case{"at cruise height", true, true, 0, PackedCell(8, 8), 600, false, true},
                         Case{"set down", true, false, 0, PackedCell(8, 8), 0, true, false},
                         Case{"nowhere to land", true, false, 0, PackedCell(0, 8), 600, false, false},
                         Case{"after a delay", false, true, 3, PackedCell(8, 8), 200, false, true}}) {
        SCOPED_TRACE(c.what);
        CommandWorld w;
        w.config.StartAtCruise = c.startAtCruise;
        // Made at height 200, between the ground and the cruise height of 600, so a change in
        // either direction can be told from a flyer that was left alone.
        SimEntity& e = Created(w, w.Above(c.cell, 200), c.flag, c.delay,
                               c.withCells ? std::vector<PackedCell>{PackedCell(4, 8), PackedCell(4, 4)}
                                           : std::vector<PackedCell>{});
        AirMover& m = MoverOf(e);
        // The creation action is current before the first tick. The copy of the pointer keeps it
        // readable after the flyer has moved on to something else.
        auto creation = e.CurrentAction();
        ASSERT_NE(creation, nullptr);
        EXPECT_EQ(creation->Type().Name(), "AirCreationAction");
        e.Tick();
        // Read after a single tick: without a delay the flyer is already at 600 or on the ground
        // by then, while the delayed one is still at its 200.
        EXPECT_EQ(m.Height(), c.height);
        // Cells are occupied by a flyer that stands on the ground; one in the air holds none.
        EXPECT_EQ(m.HasOccupiedCells(), c.standing);
        // The wait first; the cells in order once it is over.
        const std::vector<std::string> walks(c.withCells ? 2 : 0, "ScanAndAttackAction");
        // The delayed flyer shows its wait alone and the walks are not queued yet. The others have
        // one ScanAndAttackAction for each of the two cells, or nothing when no cells were given.
        EXPECT_EQ(ChildNames(*creation), c.delay > 0 ? std::vector<std::string>{"WaitTicksAction"} : walks);
        // Three more ticks use up the delay of 3. The loop does not run for the other cases, so
        // their children are compared twice in the same state.
        for (int32_t i = 0; i < c.delay; ++i) e.Tick();
        EXPECT_EQ(ChildNames(*creation), walks);
        // Its lines are those of the walk under way.
        if (c.withCells) {
            EXPECT_FALSE(Testing::LinesOf(creation, e).empty());
        }
    }
}

TEST(AirCreationAction, AFlyerMadeOnAPadIsSetDownOnItsLandingPointAndHoldsIt) {
    CommandWorld w;
    ExitPointConfig landing;
    landing.SpawnOffset = Int3Offset(200, -100, 0);
    landing.Facing = TurnAngle(256);
    std::vector<std::unique_ptr<Object>> padParts;
    // Spot gives the pad a position, without which it could not be found below the new flyer.
    padParts.push_back(std::make_unique<Testing::Spot>(w.Above(PackedCell(8, 8), 0)));
    padParts.push_back(std::make_unique<LandingReservation>());
    padParts.push_back(std::make_unique<ExitPoint>(&landing));
    SimEntity& pad = w.Add("pad", std::move(padParts));
    // The flyer is told its position and never the pad, so it has to find the pad through the
    // world's indexes. Without this line there would be no host to reserve.
    w.world->AddToIndexes(pad, nullptr);
    SimEntity& e = Created(w, w.Above(PackedCell(8, 8), 0), true, 0);
    e.Tick();
    const AirMover& m = MoverOf(e);
    EXPECT_EQ(m.ReservedHost(), &pad);
    // The pad is held in a way that allows it to be given up, so a new flyer does not block it for
    // others.
    EXPECT_TRUE(m.MayYieldReservation());
    // The shift of 200 and 100 units is less than half a cell of 1024, so the flyer still stands
    // in the pad's own cell.
    EXPECT_EQ(m.OccupiedCells(), std::vector<PackedCell>{PackedCell(8, 8)});
    EXPECT_EQ(m.Height(), 0);
    EXPECT_EQ(e.CenterPosition(), w.Above(PackedCell(8, 8), 0) + Int3Offset(200, -100, 0));
    // The flyer takes the facing of the exit point and does not keep the one it was made with.
    EXPECT_EQ(m.Facing(), TurnAngle(256));
}

TEST(AirCreationAction, AFlyerMadeOnAPadWithADelayGivesThePadUpAsItSetsOff) {
    for (bool startAtCruise : {true, false}) {
        SCOPED_TRACE(startAtCruise);
        CommandWorld w;
        w.config.StartAtCruise = startAtCruise;
        std::vector<std::unique_ptr<Object>> padParts;
        padParts.push_back(std::make_unique<Testing::Spot>(w.Above(PackedCell(8, 8), 0)));
        padParts.push_back(std::make_unique<LandingReservation>());
        SimEntity& pad = w.Add("pad", std::move(padParts));
        w.world->AddToIndexes(pad, nullptr);
        // Made without the creation flag and with a delay of 2, so the flyer first waits on the
        // pad before it turns to the cell it was given.
        SimEntity& e = Created(w, w.Above(PackedCell(8, 8), 0), false, 2, std::vector<PackedCell>{PackedCell(4, 4)});
        const AirMover& m = MoverOf(e);
        const std::shared_ptr<EntityAction> creation = e.CurrentAction();
        ASSERT_NE(creation, nullptr);
        e.Tick();
        // The reservation is taken at the start and not at the end of the delay, so no other flyer
        // can take the pad during the wait.
        EXPECT_EQ(m.ReservedHost(), &pad) << "held while it waits";
        e.Tick();
        // With the tick before it, this uses up the delay of 2, and the flyer has by now either
        // set off or settled.
        e.Tick();
        // A flyer that stays in the air leaves for its cells and lets the
        // pad go; one that lands keeps it.
        EXPECT_EQ(m.HasReservation(), !startAtCruise);
        // The flyer that lands gets no walk even though a cell was given: it stays on the pad, and
        // its creation action has no children left.
        EXPECT_EQ(ChildNames(*creation),
                  startAtCruise ? std::vector<std::string>{"ScanAndAttackAction"} : std::vector<std::string>{});
    }
}

TEST(AirMoverCommands, IssuesOnlyItsMoveAndLandOrders) {
    CommandWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    const AirMover& m = MoverOf(e);
    const std::optional<CommandRecord> move = m.IssueCommand(e, AirMover::MoveCommand, w.At(PackedCell(2, 2)), true);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->Name(), AirMover::MoveCommand);
    // The queued argument must reach the record unchanged, as it decides later whether the order
    // replaces the current work.
    EXPECT_TRUE(move->Queued());
    EXPECT_TRUE(m.IssueCommand(e, AirMover::LandCommand, w.At(PackedCell(2, 2)), false).has_value());
    // A name the mover does not handle gives no record at all, not one with an empty name, so a
    // caller has to check the result before using it.
    EXPECT_FALSE(m.IssueCommand(e, "Attack", w.At(PackedCell(2, 2)), false).has_value());
}

} // namespace AirCommandTests
} // namespace Veltor::Common
