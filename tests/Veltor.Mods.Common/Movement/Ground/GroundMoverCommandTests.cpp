/*
 * Checks how a ground mover answers commands, requests to make way and flags, and what it tells
 * the components around it. Most tests place a unit in a fresh world, hand it a command or call
 * its mover, and then look at the unit's current action, ticking the world only where the action
 * has to run. Small recording components on the units keep the callbacks they receive, so their
 * order and number can be compared. The config tests at the end check how a movement class is
 * found by name, directly and while a rule set is created, and how flag conditions reach the
 * mover.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Movement/Ground/EntityCreationAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/CellCommandTargeter.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveTargeter.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "../GroundWorld.h"

#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace GroundMoverCommandTests {

using Testing::GroundWorld;

// Builds the record a player's command would arrive as. The subject must already be owned by a
// shared pointer, as units created in the world are, because shared_from_this fails on any other
// object.
CommandRecord Command(std::string_view name, SimEntity* subject, CommandTarget target, bool queued = false) {
    return CommandRecord::CreateWithTarget(std::string(name), subject->shared_from_this(), std::move(target), queued);
}

// Reports one fixed percentage: 100 leaves the speed as it is, 50 halves it and 0 stops the unit.
class SpeedModifier : public Object, public SpeedModifierSource {
public:
    explicit SpeedModifier(int32_t percent) : percent_(percent) {}
    int32_t SpeedPercentage() const override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SpeedModifier>("GroundTestSpeedModifier").Interface<SpeedModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

// Writes down what the mover tells its listener components.
class Recorder : public Object,
                 public GroundArrivalListener,
                 public GroundPositionListener,
                 public MovementKindsListener,
                 public GroundLayerListener {
public:
    // Only the cell reached is kept; the cell left behind does not matter to the test.
    void Arrived(SimEntity&, PackedCell, PackedCell to) override { arrivals.push_back(to); }
    void PositionChanged(SimEntity&, PackedCell, PackedCell) override { ++positions; }
    // Keeps each value instead of a count, so the return to 0 when the unit stops can be seen.
    void MovementKindsChanged(SimEntity&, int32_t kinds) override { kindChanges.push_back(kinds); }
    void LayerChanged(SimEntity&, PackedCell, PackedCell) override { ++layers; }
    static const TypeInfo& StaticType() {
        // All four listener interfaces are described here, in line with the base classes; a new
        // one has to be added in both places.
        static const TypeInfo& info = TypeInfo::Describe<Recorder>("GroundTestRecorder")
                                          .Interface<GroundArrivalListener>()
                                          .Interface<GroundPositionListener>()
                                          .Interface<MovementKindsListener>()
                                          .Interface<GroundLayerListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<PackedCell> arrivals;
    int32_t positions = 0, layers = 0;
    std::vector<int32_t> kindChanges;
};

TEST(GroundMoverCommands, MoveGoesToTheClampedCellAndStopCancelsTheQueueToo) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    unit->DeliverCommand(
        Command(GroundMover::MoveCommand, unit, CommandTarget::Position(Int3Position(99999, 2560, 0))));
    auto* move = dynamic_cast<GroundMoveAction*>(unit->CurrentAction().get());
    ASSERT_NE(move, nullptr);
    // 99999 / 1024 gives column 97 and 2560 / 1024 gives row 2. The column lies far outside the
    // map, so the move goes to the last one, 6, in the same row.
    EXPECT_EQ(move->Destination(), w.Map().ClampCell(PackedCell(97, 2)));
    EXPECT_EQ(move->Destination()->X(), 6);

    // Queued behind the first move, so the stop command has two actions to remove.
    unit->DeliverCommand(
        Command(GroundMover::MoveCommand, unit, CommandTarget::Cell(w.Map(), PackedCell(3, 3), 0), true));
    unit->DeliverCommand(Command(GroundMover::StopCommand, unit, CommandTarget()));
    // No tick has run, so no step between cells is under way that would have to be finished first.
    EXPECT_TRUE(unit->IsIdle());

    // Onto its own cell: it is there at once.
    unit->DeliverCommand(Command(GroundMover::MoveCommand, unit, CommandTarget::Cell(w.Map(), PackedCell(2, 2), 0)));
    // The move still has to run once to find out that it has arrived, so the result is there only
    // after a tick.
    w.Tick();
    EXPECT_TRUE(unit->IsIdle());
    EXPECT_EQ(GroundWorld::MoverOf(unit).LastMoveResult, GroundMover::MoveResult::Arrived);

    // Invalid targets and other names do nothing.
    unit->DeliverCommand(Command(GroundMover::MoveCommand, unit, CommandTarget()));
    // The target is a valid cell, so the name alone is the reason the mover ignores the command.
    unit->DeliverCommand(Command("Attack", unit, CommandTarget::Cell(w.Map(), PackedCell(3, 3), 0)));
    EXPECT_TRUE(unit->IsIdle());
}

TEST(GroundMoverCommands, MakeWayIsForAlliesAndOnlyNotedWhileBusy) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    SimEntity* friendUnit = w.Unit(w.ally, PackedCell(3, 2));
    SimEntity* foe = w.Unit(w.enemy, PackedCell(1, 2));
    GroundMover& mover = GroundWorld::MoverOf(unit);

    // The unit is idle and could step aside, but the request comes from an enemy: it gets no
    // action and not even the note.
    mover.RequestMakeWay(*unit, *foe);
    EXPECT_TRUE(unit->IsIdle());
    EXPECT_FALSE(mover.AskedToMakeWay);

    mover.RequestMakeWay(*unit, *friendUnit);
    auto* aside = dynamic_cast<MoveAsideAction*>(unit->CurrentAction().get());
    ASSERT_NE(aside, nullptr);
    // The action remembers who asked.
    EXPECT_EQ(aside->Subject().get(), friendUnit);

    // Not queued, so the wait takes the place of the step aside and the unit counts as busy from
    // here.
    unit->QueueAction(false, std::make_shared<WaitTicksAction>(100, true));
    mover.RequestMakeWay(*unit, *friendUnit);
    EXPECT_TRUE(mover.AskedToMakeWay);
    // The request must not push out what the unit is doing; it leaves only the flag behind.
    EXPECT_NE(dynamic_cast<WaitTicksAction*>(unit->CurrentAction().get()), nullptr);
}

TEST(GroundMoverCommands, SpeedTakesTheTerrainAsOneMorePercentage) {
    GroundWorld w;
    w.config.TerrainCosts.Find("Clear")->Speed = 80;
    // The rules are built anew from the changed cost and told that the world has loaded, all
    // before a unit is placed that depends on them.
    w.rules = std::make_unique<TerrainMovementRules>(w.config, w.Map(), std::vector<std::string>{"Clear", "Rock"});
    w.rules->WorldLoaded(w.occupancy);
    w.moverConfig.Speed = 100;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<SpeedModifier>(50));
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), std::move(parts));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    // 50 comes from the component and 80 from the terrain: 100 * 50% * 80% = 40.
    const int32_t expected[] = {50, 80};
    EXPECT_EQ(mover.MovementSpeedForCell(PackedCell(2, 2)), ApplyPercentModifiers(100, expected));
    // 400 at a speed of 40 takes 10 ticks. With the component's 50 alone it would be 8, so the
    // estimate counts the terrain too.
    EXPECT_EQ(mover.EstimatedMoveTicks(Int3Position(0, 0, 0), Int3Position(400, 0, 0)), 10);

    std::vector<std::unique_ptr<Object>> stopped;
    stopped.push_back(std::make_unique<SpeedModifier>(0));
    SimEntity* still = w.Unit(w.viewer, PackedCell(4, 4), std::move(stopped));
    // With a speed of 0 there is nothing to divide by; the estimate is 0, which here does not mean
    // that the unit has arrived.
    EXPECT_EQ(GroundWorld::MoverOf(still).EstimatedMoveTicks(Int3Position(0, 0, 0), Int3Position(4000, 0, 0)), 0);
}

TEST(GroundMoverCommands, NearestCells) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(3, 3));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    // An idle ally does not keep the target from counting at level 1.
    w.Unit(w.ally, PackedCell(5, 5));
    // The cell passed in has a third number, 3, and the result has none: it equals the plain (5,
    // 5).
    EXPECT_EQ(mover.NearestMoveableCell(PackedCell(5, 5, 3), 1, 10), PackedCell(5, 5));

    // Which neighbour comes back is left open, so each of the 20 calls must meet the same
    // conditions. The cells lie around the unit's own cell (3, 3), not around the (2, 2) passed
    // in, and its own cell is never the answer.
    for (int32_t draw = 0; draw < 20; ++draw) {
        std::optional<PackedCell> free = mover.NearestFreeCell(PackedCell(2, 2), {});
        ASSERT_TRUE(free.has_value());
        EXPECT_NE(*free, PackedCell(3, 3));
        EXPECT_LE(std::abs(free->X() - 3), 1);
        EXPECT_LE(std::abs(free->Y() - 3), 1);
    }
    // No free neighbour: a neighbour held by an idle ground mover, else none.
    auto noneFree = [](PackedCell) { return false; };
    EXPECT_FALSE(mover.NearestFreeCell(PackedCell(2, 2), noneFree).has_value());
    // The idle ally at (5, 5) is no neighbour of (3, 3) and did not help in the call before. This
    // one stands next to the unit, and its cell becomes the fallback although the filter refuses
    // every cell.
    w.Unit(w.ally, PackedCell(4, 3));
    EXPECT_EQ(mover.NearestFreeCell(PackedCell(2, 2), noneFree), PackedCell(4, 3));

    // At or next to a target, and a target that does not count.
    struct Case {
        PackedCell cell;
        bool nextTo;
    };
    // The own cell and a diagonal neighbour count; a cell two columns away does not.
    for (const Case& c : {Case{PackedCell(3, 3), true}, Case{PackedCell(4, 4), true}, Case{PackedCell(5, 3), false}})
        EXPECT_EQ(GroundMover::IsAtOrNextTo(*unit, CommandTarget::Cell(w.Map(), c.cell, 0)), c.nextTo)
            << c.cell.ToString();
    EXPECT_FALSE(GroundMover::IsAtOrNextTo(*unit, CommandTarget()));
}

TEST(GroundMoverCommands, VoiceRecordAndCursor) {
    GroundWorld w;
    // Gives one terrain type its own cursor; the rock placed at (4, 4) below is where it shows.
    w.moverConfig.TerrainCursors.Add("Rock", "move-rock");
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    const std::vector<std::string> names = {"Clear", "Rock"};
    mover.SetTerrainTypeNames(&names);
    w.SetRock(PackedCell(4, 4));

    const CommandTarget terrain = CommandTarget::Cell(w.Map(), PackedCell(3, 3), 0);
    EXPECT_EQ(mover.VoiceFor(*unit, Command(GroundMover::MoveCommand, unit, terrain)), w.moverConfig.Voice);
    EXPECT_EQ(mover.VoiceFor(*unit, Command(GroundMover::StopCommand, unit, CommandTarget())), w.moverConfig.Voice);
    // A command the mover does not handle gets no voice from it, although the target is a cell it
    // could move to.
    EXPECT_EQ(mover.VoiceFor(*unit, Command("Attack", unit, terrain)), std::nullopt);

    const std::vector<std::shared_ptr<CommandTargetRule>> targeters = mover.CommandTargeters();
    ASSERT_EQ(targeters.size(), 1u);
    const auto* targeter = dynamic_cast<const GroundMoveTargeter*>(targeters[0].get());
    ASSERT_NE(targeter, nullptr);
    // The last argument asks for a queued command and has to come out again in the record.
    std::optional<CommandRecord> record = mover.IssueCommand(*unit, *targeter, terrain, true);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name(), GroundMover::MoveCommand);
    EXPECT_TRUE(record->Queued());
    // A rule of the same name that is not this mover's builds nothing.
    const CellCommandTargeter other(std::string(GroundMover::MoveCommand), "move", w.Map());
    EXPECT_FALSE(mover.IssueCommand(*unit, other, terrain, true).has_value());

    struct Case {
        CommandTarget target;
        std::optional<std::string> cursor;
    };
    // In order: open ground, terrain with its own cursor, a position left of the map, and an
    // entity. For the entity there is no cursor at all, not the blocked one, so the targeter does
    // not claim such targets.
    const Case cases[] = {
        {terrain, w.moverConfig.Cursor},
        {CommandTarget::Cell(w.Map(), PackedCell(4, 4), 0), std::string("move-rock")},
        {CommandTarget::Position(Int3Position(-5000, 100, 0)), w.moverConfig.BlockedCursor},
        {CommandTarget::Entity(unit->shared_from_this()), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(targeter->CursorFor(c.target, 0), c.cursor) << c.target.ToString();
    // A paused mover keeps its targeter but shows the blocked cursor even on open ground. A
    // disabled one offers no targeter and no voice.
    mover.SetPaused(true);
    // The raw targeter pointer stays valid here because the targeters list above still shares
    // ownership of it.
    EXPECT_EQ(targeter->CursorFor(terrain, 0), w.moverConfig.BlockedCursor);
    mover.SetDisabled(true);
    EXPECT_TRUE(mover.CommandTargeters().empty());
    EXPECT_EQ(mover.VoiceFor(*unit, Command(GroundMover::StopCommand, unit, CommandTarget())), std::nullopt);
}

TEST(GroundMoverCommands, ListenerComponentsHearPlacementsAndMovement) {
    GroundWorld w;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Recorder>());
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), std::move(parts));
    Recorder& recorder = unit->Get<Recorder>();
    GroundMover& mover = GroundWorld::MoverOf(unit);
    // The arrival and the change of position are reported during this call; both are checked
    // before any tick runs.
    mover.SetLocation(PackedCell(3, 3), 0);
    EXPECT_EQ(recorder.arrivals, std::vector<PackedCell>{PackedCell(3, 3)});
    EXPECT_EQ(recorder.positions, 1);
    // The first tick reports the horizontal move. Nothing moves before the second, so it reports
    // 0, and two entries are expected in all.
    w.Tick();
    w.Tick();
    EXPECT_EQ(recorder.kindChanges, (std::vector<int32_t>{GroundMover::MovedHorizontally, 0}));
    // The placement changed the cell but stayed on the same layer.
    EXPECT_EQ(recorder.layers, 0);
}

// Hears that a ground unit drove onto its entity's cell.
class RunOverLog : public Object, public CellClearanceListener {
public:
    // Stores the name of the callback with the unit that drove in, so one list shows the order,
    // the count and the cause.
    void RunOverOnArrival(SimEntity&, SimEntity& mover) override { heard.push_back({"arrival", &mover}); }
    void RunOverOnNotice(SimEntity&, SimEntity& mover) override { heard.push_back({"notice", &mover}); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RunOverLog>("GroundTestRunOverLog").Interface<CellClearanceListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::pair<std::string, SimEntity*>> heard;
};

// Lets every ground unit drive over its entity.
class RunOverClearance : public Object, public LandingClearance {
public:
    // Accepts whatever the arguments are, so only the presence of the component matters to the
    // test.
    bool AllowsLanding(const SimEntity&, const SimEntity&, const std::set<std::string>&) const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RunOverClearance>("GroundTestRunOverClearance").Interface<LandingClearance>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(GroundMoverCommands, EntitiesInTheDestinationHearTheyAreRunOver) {
    GroundWorld w;
    // Heard once per accepting clearance component; without one, or above
    // the ground, nothing is heard.
    auto occupant = [&](int clearances, int32_t height) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<RunOverLog>());
        for (int i = 0; i < clearances; ++i) parts.push_back(std::make_unique<RunOverClearance>());
        // The qualified call picks the base class's Unit, which takes a position where
        // GroundWorld's takes a cell, so a height can be added.
        return w.RulesWorld::Unit(w.enemy, w.Map().CellCentre(PackedCell(3, 3)) + Int3Offset(0, 0, height),
                                  std::move(parts));
    };
    SimEntity* crate = occupant(1, 0);
    SimEntity* twice = occupant(2, 0);
    SimEntity* refuses = occupant(0, 0);
    SimEntity* above = occupant(1, 300);
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    // Driving in gives the arrival callback by itself; the notice comes only from the separate
    // call after it.
    mover.SetLocation(PackedCell(3, 3), 0);
    mover.CellTakenNotice(*unit);
    // Moves on to a cell without occupants. The lists below show that leaving (3, 3) tells the
    // entities there nothing more.
    mover.SetLocation(PackedCell(4, 4), 0);
    using Heard = std::vector<std::pair<std::string, SimEntity*>>;
    EXPECT_EQ(crate->Get<RunOverLog>().heard, (Heard{{"arrival", unit}, {"notice", unit}}));
    // Two clearance components double each callback, and both arrivals come before the first
    // notice.
    EXPECT_EQ(twice->Get<RunOverLog>().heard,
              (Heard{{"arrival", unit}, {"arrival", unit}, {"notice", unit}, {"notice", unit}}));
    EXPECT_TRUE(refuses->Get<RunOverLog>().heard.empty());
    EXPECT_TRUE(above->Get<RunOverLog>().heard.empty());
}

TEST(GroundMoverCommands, EscapesACellItMayNotStayIn) {
    // A cell another entity lets units pass through but not stay in.
    GroundWorld w;
    CellOccupant doorway;
    // This makes the cell one to pass through but not to stop in; it is placed before the unit so
    // that the unit starts in it.
    doorway.PassableHere = true;
    w.occupancy.Place(PackedCell(3, 3), doorway);
    SimEntity* unit = w.Unit(w.viewer, PackedCell(3, 3));
    GroundWorld::MoverOf(unit).EscapeUnfitCell(*unit);
    auto* move = dynamic_cast<GroundMoveAction*>(unit->CurrentAction().get());
    // Only the fact that a move was queued is checked; which cell it leads to is left open.
    ASSERT_NE(move, nullptr);

    // The counterpart: on an ordinary cell the same call queues nothing.
    SimEntity* fine = w.Unit(w.viewer, PackedCell(5, 5));
    GroundWorld::MoverOf(fine).EscapeUnfitCell(*fine);
    EXPECT_TRUE(fine->IsIdle());
}

TEST(GroundMoverCommands, AUnitCreatedOffItsCellReturnsToIt) {
    GroundWorld w;
    GroundMoverStart start;
    // That is (2148, 2948), still inside cell (2, 2) but off the slot centre it has to reach.
    start.CenterPosition = Int3Position(2 * 1024 + 100, 2 * 1024 + 900, 0);
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), {}, start);
    // The action is there before any tick, so it was queued while the unit was created.
    EXPECT_NE(dynamic_cast<EntityCreationAction*>(unit->CurrentAction().get()), nullptr);
    w.Tick(20);
    EXPECT_TRUE(unit->IsIdle());
    EXPECT_EQ(unit->CenterPosition(), w.Map().SlotCentre(PackedCell(2, 2), 0));

    // Without a start position of its own the unit needs no such action and is idle at once.
    SimEntity* plain = w.Unit(w.viewer, PackedCell(4, 4));
    EXPECT_TRUE(plain->IsIdle());

    // Created above the ground, a unit that can fall lands first and then
    // slides on the ground, never rising again.
    FallRateSettings settings;
    // From 350 the fall passes 250, 150 and 50, and the next step ends on the ground, well within
    // the 30 ticks allowed below.
    settings.FallRate = 100;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<FallingComponent>(settings));
    GroundMoverStart high;
    high.CenterPosition = Int3Position(5 * 1024 + 100, 5 * 1024 + 100, 350);
    SimEntity* dropped = w.Unit(w.viewer, PackedCell(5, 5), std::move(parts), high);
    int32_t lowest = 350;
    for (int32_t tick = 0; tick < 30 && !dropped->IsIdle(); ++tick) {
        w.Tick();
        const int32_t z = dropped->CenterPosition().Z;
        // Equal heights are allowed, as the unit stays level while it slides; any rise above the
        // lowest height so far fails.
        EXPECT_LE(z, lowest);
        lowest = std::min(lowest, z);
    }
    EXPECT_TRUE(dropped->IsIdle());
    EXPECT_EQ(dropped->CenterPosition(), w.Map().SlotCentre(PackedCell(5, 5), 0));
}

} // namespace GroundMoverCommandTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace GroundMoverCommandTests {

TEST(GroundMoverConfig, ResolvesItsMovementClassByName) {
    TerrainMovementRulesConfig tracked, wheeled, wheeledAgain;
    tracked.Name = "tracked";
    // Two classes share this name on purpose, so that looking it up is ambiguous.
    wheeled.Name = wheeledAgain.Name = "wheeled";
    GroundMoverConfig config;
    config.MovementClass = "tracked";
    const TerrainMovementRulesConfig* classes[] = {&tracked, &wheeled, &wheeledAgain};
    config.RulesLoaded(classes);
    // Compares addresses: the config must point to the very object in the list.
    EXPECT_EQ(config.MovementRulesConfig(), &tracked);
    // The first name matches two classes and the second none. Both are content errors, and the
    // message must contain the name that could not be resolved.
    for (std::string_view name : {"wheeled", "hover"}) {
        config.MovementClass = name;
        try {
            config.RulesLoaded(classes);
            ADD_FAILURE() << name;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(GroundMoverConfig, TheRuleSetsLoadedStepFindsTheWorldsMovementClass) {
    auto wheeled = std::make_shared<TerrainMovementRulesConfig>();
    wheeled->Name = "wheeled";
    auto mover = std::make_shared<GroundMoverConfig>();
    mover->MovementClass = "wheeled";
    auto table = std::make_shared<RuleSet::DescriptorTable>();
    table->Add("world", EntityDescriptor::FromConfigs("world", {wheeled}));
    table->Add("tank", EntityDescriptor::FromConfigs("tank", {mover}));
    // One empty table stands in for all the other parts of the rule set, which this step does not
    // need.
    auto none = std::make_shared<const RuleSet::Table>();
    // The test never calls RulesLoaded itself; creating the rule set does, and the mover on "tank"
    // finds the class that sits on "world".
    RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    EXPECT_EQ(mover->MovementRulesConfig(), wheeled.get());

    // A class the world does not have fails the rule set.
    auto lost = std::make_shared<GroundMoverConfig>();
    lost->MovementClass = "hover";
    // A table of its own, so that the failure can come only from the hovercraft's class.
    auto other = std::make_shared<RuleSet::DescriptorTable>();
    other->Add("world", EntityDescriptor::FromConfigs("world", {wheeled}));
    other->Add("hovercraft", EntityDescriptor::FromConfigs("hovercraft", {lost}));
    EXPECT_THROW(RuleSet::Create(other, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>()),
                 ContentError);
}

TEST(GroundMoverConfig, FlagConditionsDriveForceMoveImmovableAndPause) {
    Testing::GroundWorld w;
    // The three expressions are set before the unit is placed, and the mover then has one observer
    // for each of them.
    w.moverConfig.ForceMoveCondition = std::make_shared<FlagExpression>("forced");
    w.moverConfig.ImmovableCondition = std::make_shared<FlagExpression>("deployed");
    w.moverConfig.SecondFlagExpression = std::make_shared<FlagExpression>("stunned");
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    GroundMover& mover = Testing::GroundWorld::MoverOf(unit);
    EXPECT_EQ(mover.FlagObservers().size(), 3u);
    EXPECT_TRUE(mover.IsActive());

    const CommandTarget terrain = CommandTarget::Cell(w.Map(), PackedCell(3, 3), 0);
    // The token is kept because the flag is revoked through it and not by its name.
    const int32_t token = unit->GrantFlag("forced");
    EXPECT_TRUE(mover.ForceMoveRequired());
    // While the flag is held, a plain move over open ground gets no cursor; with the force-move
    // modifier the usual one is back.
    EXPECT_EQ(mover.MoveCursorFor(terrain, 0), std::nullopt);
    EXPECT_EQ(mover.MoveCursorFor(terrain, GroundMover::ForceMoveModifier), w.moverConfig.Cursor);
    unit->RevokeFlag(token);
    EXPECT_FALSE(mover.ForceMoveRequired());

    // Placing the unit may already have refreshed its entry, so the count is taken just before the
    // flag is granted.
    const int32_t refreshes = w.occupancy.refreshes;
    unit->GrantFlag("deployed");
    EXPECT_TRUE(mover.Immovable());
    // Becoming immovable changes what the unit means to others in its cell, so the occupancy has
    // to be refreshed along with the flag.
    EXPECT_GT(w.occupancy.refreshes, refreshes);
    // The second flag expression drives the pause: granting its flag pauses the mover, which then
    // no longer counts as active.
    unit->GrantFlag("stunned");
    EXPECT_TRUE(mover.Paused());
    EXPECT_FALSE(mover.IsActive());
}

} // namespace GroundMoverCommandTests
} // namespace Veltor::Common
