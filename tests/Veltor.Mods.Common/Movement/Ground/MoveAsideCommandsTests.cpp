/*
 * Checks which units on a footprint are given a move command, and where each is sent. GroundWorld
 * provides the ground units, and Flyer is a minimal airborne one assembled by hand. The commands
 * are enumerated but not carried out, so the test judges the records and no unit moves.
 */
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideCommands.h"

#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace MoveAsideCommandsTests {

using Testing::GroundWorld;

// A flying unit over a cell.
class Flyer : public Object, public PositionSource, public EntityMover {
public:
    explicit Flyer(PackedCell cell) : cell_(cell) {}
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override {
        return Int3Position(cell_.X() * 1024 + 512, cell_.Y() * 1024 + 512, 2048);
    }
    // The move methods have to exist because EntityMover declares them. The test carries out no
    // command, so they return no action.
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    bool IsFlying() const noexcept override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Flyer>("GroundTestFlyer").Interface<PositionSource>().Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PackedCell cell_;
};

TEST(MoveAsideCommands, SendsTheParticipantsIdleUnitsOffTheFootprint) {
    GroundWorld w;
    // A 2x2 footprint at (1, 1): its ring reaches off the map's bounds on
    // the left and top.
    const std::vector<PackedCell> footprint = {PackedCell(1, 1), PackedCell(2, 1), PackedCell(1, 2), PackedCell(2, 2)};
    SimEntity* idle = w.Unit(w.viewer, PackedCell(1, 1));
    SimEntity* busy = w.Unit(w.viewer, PackedCell(2, 1));
    // A queued wait of 100 ticks keeps this unit from being idle, which is what should exclude it.
    busy->QueueAction(false, std::make_shared<WaitTicksAction>(100, true));
    // Idle and on the footprint, but owned by another participant, so it should get no command.
    w.Unit(w.ally, PackedCell(1, 2));
    // Passed below as the unit to leave alone; otherwise it would qualify just as the first one
    // does.
    SimEntity* placed = w.Unit(w.viewer, PackedCell(2, 2));
    std::vector<std::unique_ptr<Object>> flyerParts;
    flyerParts.push_back(std::make_unique<Flyer>(PackedCell(2, 2)));
    auto flyer = w.World().CreateEntity(false, "flyer", std::move(flyerParts));
    flyer->SetOwner(w.viewer);
    w.World().AddEntity(*flyer);
    // The flyer is built by hand, so it is entered in the index explicitly.
    w.index->AddOccupant(*flyer, nullptr);
    // The local pointer is destroyed before w, so this copy keeps the flyer alive as long as the
    // fixture's list exists.
    w.kept.push_back(flyer);

    MoveAsideCommands commands(footprint, w.viewer, placed->shared_from_this());
    std::vector<CommandRecord> records;
    for (const CommandRecord& r : commands.Enumerate()) records.push_back(r);
    // Five units are on or over the footprint; the busy one, the ally's and the placed one drop
    // out, leaving two.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Subject().get(), idle);
    EXPECT_EQ(records[0].Name(), GroundMover::MoveCommand);
    EXPECT_TRUE(records[0].Silent());
    EXPECT_FALSE(records[0].Queued());
    const PackedCell destination = *records[0].Target().Cell();
    EXPECT_TRUE(w.Map().Contains(destination));
    // The destination must avoid the whole footprint, not just the unit's own cell, or the unit
    // would still be in the way.
    EXPECT_TRUE(std::find(footprint.begin(), footprint.end(), destination) == footprint.end());
    EXPECT_EQ(records[1].Subject().get(), flyer.get());
    // The flyer is sent to the very cell it is over, unlike the ground unit, which has to leave
    // the footprint.
    EXPECT_EQ(records[1].Target().Cell(), PackedCell(2, 2));

    // Each enumeration starts afresh; a unit found at two of the cells moves twice.
    SimEntity* lone = w.Unit(w.viewer, PackedCell(5, 5));
    const std::vector<PackedCell> twoCells = {PackedCell(5, 5), PackedCell(5, 5)};
    // A null last argument means that no unit is exempt.
    MoveAsideCommands twice(twoCells, w.viewer, nullptr);
    int32_t count = 0;
    for (const CommandRecord& r : twice.Enumerate()) count += r.Subject().get() == lone ? 1 : 0;
    EXPECT_EQ(count, 2);
}

} // namespace MoveAsideCommandsTests
} // namespace Veltor::Common
