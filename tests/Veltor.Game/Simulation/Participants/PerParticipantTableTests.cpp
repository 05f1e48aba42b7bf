#include "Veltor.Game/Simulation/Participants/PerParticipantTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Veltor {
namespace PerParticipantTableTests {

void AddParticipants(SimulationWorld& world, int count) {
    std::vector<std::unique_ptr<ParticipantObject>> list;
    for (int i = 0; i < count; ++i) {
        ParticipantSetup s;
        s.InternalName = "p" + std::to_string(i);
        list.push_back(std::make_unique<ParticipantObject>(world, std::move(s)));
    }
    world.SetParticipants(std::move(list), nullptr);
}

TEST(PerParticipantTableTest, CallsTheFactoryOncePerParticipantInIndexOrder) {
    SimulationWorld world;
    AddParticipants(world, 3);
    std::vector<std::pair<std::string, int32_t>> calls;
    PerParticipantTable<std::string> table(world, [&](ParticipantObject& p, int32_t i) {
        calls.emplace_back(p.InternalName(), i);
        return p.InternalName() + "!";
    });
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int32_t>>{{"p0", 0}, {"p1", 1}, {"p2", 2}}));
    EXPECT_EQ(table.Count(), 3);
    const ParticipantObject& p1 = *world.Participants()[1];
    EXPECT_EQ(&table[1], &table[p1]);
    EXPECT_EQ(table[p1], "p1!");

    PerParticipantTable<std::string> copy = table; // shares the storage
    copy[0] = "changed";
    EXPECT_EQ(table[0], "changed");

    PerParticipantTable<int> byParticipant(
        world, [](ParticipantObject& p) { return static_cast<int>(p.InternalName().size()); });
    EXPECT_EQ(byParticipant.Values(), (std::vector<int>{2, 2, 2}));
}

TEST(PerParticipantTableTest, RefusesUnknownParticipantsAndIndexesOutOfRange) {
    SimulationWorld world, other;
    AddParticipants(world, 2);
    AddParticipants(other, 1);
    PerParticipantTable<int> table(world, [](ParticipantObject&, int32_t i) { return i; });
    EXPECT_THROW(table[-1], IndexOutOfRangeError);
    EXPECT_THROW(table[2], IndexOutOfRangeError);
    const ParticipantObject& stranger = *other.Participants()[0];
    EXPECT_THROW(table[stranger], KeyNotFoundError);
    EXPECT_FALSE(table.ContainsKey(stranger));
    EXPECT_EQ(table.TryGetValue(stranger), nullptr);
    EXPECT_EQ(*table.TryGetValue(*world.Participants()[1]), 1);

    SimulationWorld empty;
    EXPECT_THROW(PerParticipantTable<int>(empty, [](ParticipantObject&, int32_t) { return 0; }), InvalidOperationError);
    PerParticipantTable<int> unfilled;
    EXPECT_THROW(unfilled.Count(), NullReferenceError);
}

} // namespace PerParticipantTableTests
} // namespace Veltor
