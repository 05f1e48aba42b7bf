/*
 * Checks command targets, which name an entity, a frozen image of one, a map cell or a plain
 * position. A target taken from an entity remembers a generation, so it can decay to no target
 * while its raw kind stays, and the checks compare those two views. Other cases cover equality,
 * hashing, text, range, validity for a participant and the parts handed out for writing. The
 * fixture supplies a plain world, while the cell and frozen image cases use one with a map.
 */
#include "Veltor.Game/Simulation/CommandTarget.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/Worlds/ViewerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace CommandTargetTests {

// Gives a unit a fixed place without a map. The position checks on entity targets expect exactly
// the centre returned here.
class Spot : public Object, public PositionSource {
public:
    PackedCell Location() const override { return PackedCell(1, 1, 0); }
    Int3Position CenterPosition() const override { return {1536, 1536, 0}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("Spot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A target type source with settable answers.
class Targetable : public Object, public TargetTypeSource {
public:
    TargetTypeSet TargetTypes() const override { return {"Ground"}; }
    // While allowed is null no real participant is accepted, so a unit with this source starts out
    // untargetable for the viewer.
    bool IsTargetableBy(const SimEntity&, const ParticipantObject* p) const override { return p == allowed; }
    bool TargetingAllowed() const override { return agrees; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Targetable>("Targetable").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    const ParticipantObject* allowed = nullptr;
    bool agrees = true;
};

class CommandTargetTest : public ::testing::Test {
protected:
    std::shared_ptr<SimEntity> MakeUnit() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Spot>());
        return world_.CreateEntityInWorld("unit", std::move(parts));
    }
    SimulationWorld world_;
};

TEST_F(CommandTargetTest, AnEntityTargetDecaysWhenItsEntityChangesOwnerOrLeaves) {
    auto unit = MakeUnit();
    CommandTarget before = CommandTarget::Entity(unit);
    EXPECT_EQ(before.Kind(), TargetKind::Entity);
    EXPECT_EQ(before.CenterPosition(), Int3Position(1536, 1536, 0));
    EXPECT_EQ(*before.Positions(), (std::vector<Int3Position>{{1536, 1536, 0}}));

    ParticipantObject owner(world_, ParticipantSetup{});
    // The change of owner moves the entity to a new generation. The target still holds the old
    // one, so its checked kind falls to none although the entity lives on.
    unit->ChangeOwner(&owner);
    EXPECT_EQ(before.Kind(), TargetKind::None); // alive and in the world, but taken before the change
    EXPECT_EQ(before.RawKind(), TargetKind::Entity);
    EXPECT_TRUE(before == before); // equality uses the raw kind
    // A decayed target has no single position to give, so this throws, while the list form answers
    // with an empty list.
    EXPECT_THROW(before.CenterPosition(), InvalidOperationError);
    EXPECT_TRUE(before.Positions()->empty());

    CommandTarget after = CommandTarget::Entity(unit);
    EXPECT_EQ(after.Kind(), TargetKind::Entity);
    // Both name the same entity and have the same raw kind; the generation taken at creation is
    // what sets them apart.
    EXPECT_FALSE(after == before);
    world_.RemoveEntity(*unit);
    EXPECT_EQ(after.Kind(), TargetKind::None);

    EXPECT_EQ(CommandTarget::Entity(nullptr).RawKind(), TargetKind::None);
}

TEST_F(CommandTargetTest, EqualityAndHash) {
    // No target equals nothing, not even itself, so a comparison with None cannot serve as a test
    // for it; ask for the kind instead.
    EXPECT_FALSE(CommandTarget::None == CommandTarget::None);
    EXPECT_EQ(CommandTarget::None.Hash(), 0);

    // Equal coordinates are not enough: the position list has to be the same object, and copying a
    // target shares it. A second target built from the same position therefore does not match the
    // first.
    CommandTarget a = CommandTarget::Position({1, 2, 3});
    CommandTarget b = CommandTarget::Position({1, 2, 3}); // a list of its own
    EXPECT_TRUE(a == a);
    EXPECT_FALSE(a == b);
    CommandTarget copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(copy.Hash(), a.Hash());

    auto unit = MakeUnit();
    CommandTarget e1 = CommandTarget::Entity(unit), e2 = CommandTarget::Entity(unit);
    EXPECT_TRUE(e1 == e2);
    // The generation has no part in this value, so unequal targets on one entity can share a hash;
    // equality has to settle it.
    EXPECT_EQ(e1.Hash(), static_cast<int32_t>(unit->ID()));
    EXPECT_FALSE(CommandTarget::EntityWithGeneration(unit, 5) == e1);
}

TEST_F(CommandTargetTest, TerrainTargetsAndTheirText) {
    auto list = std::make_shared<const std::vector<Int3Position>>(std::vector<Int3Position>{{0, 0, 0}, {5, 5, 0}});
    CommandTarget withList = CommandTarget::PositionWithList({4, 4, 0}, list);
    EXPECT_EQ(withList.Positions(), list);
    // Without a list the position itself becomes the one entry. A given list is kept as the same
    // object and need not contain the position, as {4, 4, 0} above shows.
    EXPECT_EQ(*CommandTarget::PositionWithList({4, 4, 0}, nullptr).Positions(), (std::vector<Int3Position>{{4, 4, 0}}));
    EXPECT_EQ(withList.ToString(), "4,4,0");
    EXPECT_EQ(CommandTarget::None.ToString(), "none");

    auto unit = MakeUnit();
    CommandTarget terrain = CommandTarget::AsTerrain(CommandTarget::Entity(unit));
    EXPECT_EQ(terrain.Kind(), TargetKind::Terrain);
    EXPECT_EQ(terrain.CenterPosition(), Int3Position(1536, 1536, 0));
    EXPECT_EQ(CommandTarget::Entity(unit).ToString(), unit->ToString());
}

TEST_F(CommandTargetTest, ValidityForAParticipant) {
    ParticipantObject viewer(world_, ParticipantSetup{});
    auto source = std::make_unique<Targetable>();
    Targetable* answers = source.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Spot>());
    parts.push_back(std::move(source));
    auto unit = world_.CreateEntityInWorld("unit", std::move(parts));
    CommandTarget t = CommandTarget::Entity(unit);

    EXPECT_FALSE(CommandTarget::Position({0, 0, 0}).IsValidFor(nullptr)); // even terrain
    EXPECT_TRUE(CommandTarget::Position({0, 0, 0}).IsValidFor(&viewer));
    EXPECT_FALSE(CommandTarget::None.IsValidFor(&viewer));
    // The source has not named the viewer yet. The same target becomes valid once it does, so the
    // answer is asked for at each call and not stored in the target.
    EXPECT_FALSE(t.IsValidFor(&viewer));
    answers->allowed = &viewer;
    EXPECT_TRUE(t.IsValidFor(&viewer));

    EXPECT_TRUE(t.AllTargetSourcesAgree());
    answers->agrees = false;
    EXPECT_FALSE(t.AllTargetSourcesAgree());
    EXPECT_FALSE(CommandTarget::Entity(MakeUnit()).AllTargetSourcesAgree()); // no source at all
    EXPECT_FALSE(CommandTarget::Position({0, 0, 0}).AllTargetSourcesAgree());
}

TEST_F(CommandTargetTest, RangeAndTheWrittenParts) {
    CommandTarget t = CommandTarget::Position({0, 0, 0});
    // The distance is 5, from 3*3 + 4*4 = 25, so a range of 5 includes its own edge and 4 falls
    // short.
    EXPECT_TRUE(t.IsInRange({3, 4, 0}, WorldLength(5)));
    EXPECT_FALSE(t.IsInRange({3, 4, 0}, WorldLength(4)));
    EXPECT_FALSE(CommandTarget::None.IsInRange({0, 0, 0}, WorldLength(100)));

    auto unit = MakeUnit();
    auto [kind, entity, generation, cell, subCell, position, positions] =
        CommandTarget::EntityWithGeneration(unit, 3).CopyForWriting();
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(entity, unit);
    EXPECT_EQ(generation, 3);
    EXPECT_FALSE(cell.has_value());
    // The position stays at its default although the unit has a centre: an entity target hands out
    // the entity and its generation, and a reader has to get the place from the entity.
    EXPECT_EQ(position, Int3Position());
    EXPECT_EQ(positions, nullptr);
}

TEST(CommandTargetMapTest, ACellTargetAimsAtItsSlot) {
    Testing::ViewerWorld w;
    const GridMap& map = *w.map;
    CommandTarget centre = CommandTarget::Cell(map, PackedCell(2, 3, 0), 0);
    CommandTarget slot = CommandTarget::Cell(map, PackedCell(2, 3, 0), 1);
    // The expected centres come from the map itself, so the test does not depend on particular
    // slot offsets.
    EXPECT_EQ(centre.CenterPosition(), map.SlotCentre(PackedCell(2, 3, 0), 0));
    EXPECT_EQ(slot.CenterPosition(), map.SlotCentre(PackedCell(2, 3, 0), 1));
    EXPECT_EQ(slot.Cell(), PackedCell(2, 3, 0));
    EXPECT_EQ(slot.SubCell(), std::optional<uint8_t>(1));
    EXPECT_EQ(*slot.Positions(), std::vector<Int3Position>{slot.CenterPosition()});
    CommandTarget copy = slot;
    EXPECT_TRUE(copy == slot);
    EXPECT_EQ(std::get<3>(copy.CopyForWriting()), std::optional<PackedCell>(PackedCell(2, 3, 0)));
}

TEST(CommandTargetMapTest, AFrozenImageTargetReadsTheImage) {
    Testing::ViewerWorld w;
    w.visibility->CellChanged().Add([](ProjectedMapCoord) {});
    // What matters here is the address of this variable: it is the key under which the source is
    // added and later removed.
    int eye = 0;
    const MapCoord seen[] = {{1, 1}};
    w.visibility->AddSource(&eye, VisionSourceKind::Vision, seen);
    w.Resolve();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Spot>());
    auto unit = w.world.CreateEntityInWorld("unit", std::move(parts));
    const ProjectedMapCoord cells[] = {{1, 1}};
    auto image = std::make_shared<FrozenImage>(unit, nullptr, cells, *w.viewer, false);

    CommandTarget t = CommandTarget::Frozen(image);
    EXPECT_EQ(t.Kind(), TargetKind::FrozenImage);
    EXPECT_EQ(t.CenterPosition(), Int3Position(1536, 1536, 0));
    EXPECT_TRUE(t.Positions()->empty()); // not refreshed yet
    image->Refresh();
    EXPECT_EQ(*t.Positions(), (std::vector<Int3Position>{{1536, 1536, 0}}));
    EXPECT_TRUE(t == CommandTarget::Frozen(image));
    EXPECT_EQ(t.Hash(), static_cast<int32_t>(unit->ID()));
    EXPECT_EQ(t.ToString(), image->ToString());
    EXPECT_EQ(CommandTarget::Frozen(nullptr).RawKind(), TargetKind::None);

    EXPECT_TRUE(image->IsValid() == false && !t.IsValidFor(w.viewer)); // never refreshed with an owner
    unit->SetOwner(w.viewer);
    image->Refresh();
    EXPECT_FALSE(t.IsValidFor(w.viewer)); // seen now: the image is not shown
    // These steps build on each other: the source goes, the resolve works out anew what the viewer
    // sees, and the image then updates itself from that result. With its cell out of sight the
    // image is shown, and the target becomes valid.
    w.visibility->RemoveSource(&eye);
    w.Resolve();
    image->UpdateVisibility();
    EXPECT_TRUE(t.IsValidFor(w.viewer));
}

} // namespace CommandTargetTests
} // namespace Veltor
