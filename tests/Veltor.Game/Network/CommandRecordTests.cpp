/*
 * Checks how a command addressed to a group is copied for one of its members, along with the id
 * used for a missing entity and the empty command.
 */
#include "Veltor.Game/Network/CommandRecord.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace {

TEST(CommandRecordTest, WithSubjectCopiesTheCommandForOneMemberOfTheGroup) {
    SimulationWorld world;
    auto a = world.CreateEntityInWorld("unit");
    auto b = world.CreateEntityInWorld("unit");
    auto list = std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(
        std::vector<std::shared_ptr<SimEntity>>{a, nullptr});
    // The same list serves as the entity list and as the subject group, which lets the test show
    // that the copy keeps the first and drops the second.
    CommandRecord group("Move", nullptr, CommandTarget::Position({1, 2, 3}), "text", true, list, PackedCell(3, 4, 0),
                        7, list);
    group.SetImmediate(true);
    group.SetForm(CommandRecord::ShortForm);

    CommandRecord one = CommandRecord::WithSubject(group, b);
    EXPECT_EQ(one.Name(), "Move");
    EXPECT_EQ(one.Subject(), b);
    EXPECT_TRUE(one.Target() == group.Target());
    EXPECT_EQ(one.TargetText(), "text");
    EXPECT_TRUE(one.Queued());
    EXPECT_EQ(one.Entities(), list); // the same list
    EXPECT_EQ(one.ExtraCell(), PackedCell(3, 4, 0));
    EXPECT_EQ(one.ExtraData(), 7u);
    EXPECT_EQ(one.SubjectGroup(), nullptr);
    // Immediate and the form describe how the group command is sent. They are not carried over, so
    // the copy is back at the defaults.
    EXPECT_FALSE(one.Immediate());
    EXPECT_EQ(one.Form(), CommandRecord::FullForm);

    // A null entity gives the largest 32-bit value instead of failing, so it can stand in a field
    // that holds an id.
    EXPECT_EQ(CommandRecord::IdOrNone(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(CommandRecord::IdOrNone(b.get()), b->ID());
    CommandRecord empty = CommandRecord::CreateEmpty();
    EXPECT_EQ(empty.Name(), "");
    EXPECT_EQ(empty.Target().RawKind(), TargetKind::None);
    EXPECT_FALSE(empty.TargetText().has_value());
}

} // namespace
} // namespace Veltor
