/*
 * Checks the command record, which carries one order with its subject, target, text and numbers.
 * Several cases build records through named factories and read back the fields a factory takes as
 * well as those it leaves at their defaults. The rest cover the copy made from a group order, the
 * owner found through the subject, and references to the targets. Each test that needs units makes
 * its own world, so no state passes between cases.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"

#include "Veltor.Game/Network/Commands/CommandFlags.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace CommandRecordTests {

TEST(CommandRecordTest, WithSubjectCopiesTheCommandForOneMemberOfTheGroup) {
    SimulationWorld world;
    auto a = world.CreateEntityInWorld("unit");
    auto b = world.CreateEntityInWorld("unit");
    // The list holds a null and leaves out the second unit, which still becomes the subject below:
    // the copy takes its subject from the argument and does not look for it among the entities.
    auto list = std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(
        std::vector<std::shared_ptr<SimEntity>>{a, nullptr});
    // The same list is passed twice, as the entities and as the subject group, so the checks can
    // tell that the first is kept and the second dropped.
    CommandRecord group("Move", nullptr, CommandTarget::Position({1, 2, 3}), "text", true, list, PackedCell(3, 4, 0), 7,
                        list);
    // Both settings are moved off the values expected of the copy; otherwise the checks on them
    // would pass even if the copy took them over.
    group.SetImmediate(true);
    group.SetForm(CommandRecord::ShortForm);

    CommandRecord one = CommandRecord::WithSubject(group, b);
    EXPECT_EQ(one.Name(), "Move");
    EXPECT_EQ(one.Subject(), b);
    // Position targets made separately from equal coordinates compare unequal, so this holds only
    // if the copy took over the group's target.
    EXPECT_TRUE(one.Target() == group.Target());
    EXPECT_EQ(one.TargetText(), "text");
    EXPECT_TRUE(one.Queued());
    EXPECT_EQ(one.Entities(), list); // the same list
    EXPECT_EQ(one.ExtraCell(), PackedCell(3, 4, 0));
    EXPECT_EQ(one.ExtraData(), 7u);
    EXPECT_EQ(one.SubjectGroup(), nullptr);
    EXPECT_FALSE(one.Immediate());
    EXPECT_EQ(one.Form(), CommandRecord::FullForm);

    // A null entity yields the highest 32-bit value in place of an ID, so callers need no null
    // test first.
    EXPECT_EQ(CommandRecord::IdOrNone(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(CommandRecord::IdOrNone(b.get()), b->ID());
    CommandRecord empty = CommandRecord::CreateEmpty();
    EXPECT_EQ(empty.Name(), "");
    EXPECT_EQ(empty.Target().RawKind(), TargetKind::None);
    EXPECT_FALSE(empty.TargetText().has_value());
}

TEST(CommandRecordTest, FactoriesSetTheirNameAndOnlyTheFieldsTheyTake) {
    SimulationWorld world;
    auto unit = world.CreateEntityInWorld("unit");

    CommandRecord named = CommandRecord::CreateNamed("SavedData", true, "payload");
    EXPECT_EQ(named.Name(), "SavedData");
    EXPECT_TRUE(named.Immediate());
    EXPECT_EQ(named.TargetText(), "payload");

    CommandRecord lobby = CommandRecord::CreateImmediate("/status 3");
    CommandRecord chat = CommandRecord::CreateImmediateWithData("hello", 0xFFFFFFFFu);
    CommandRecord data = CommandRecord::CreateForSubjectWithData(unit, "d", 5, true);
    // The flag travels in the numeric data field: true becomes 1 and false becomes 0.
    CommandRecord on = CommandRecord::CreateForSubjectWithFlag(unit, "f", true);
    CommandRecord off = CommandRecord::CreateForSubjectWithFlag(unit, "f", false);
    CommandRecord value = CommandRecord::CreateForSubjectWithValue(unit, "v", 9);

    EXPECT_EQ(lobby.Name(), CommandRecord::LobbyCommandName);
    EXPECT_TRUE(lobby.Immediate());
    EXPECT_EQ(lobby.TargetText(), "/status 3");
    EXPECT_EQ(chat.Name(), CommandRecord::ChatName);
    EXPECT_TRUE(chat.Immediate());
    EXPECT_EQ(chat.ExtraData(), 0xFFFFFFFFu);
    EXPECT_EQ(data.Name(), CommandRecord::SubjectDataName);
    EXPECT_EQ(data.Subject(), unit);
    EXPECT_TRUE(data.Queued());
    EXPECT_EQ(data.ExtraData(), 5u);
    EXPECT_EQ(on.Name(), CommandRecord::SubjectToggleName);
    EXPECT_EQ(on.ExtraData(), 1u);
    EXPECT_EQ(off.ExtraData(), 0u);
    EXPECT_EQ(value.Name(), CommandRecord::SubjectValueName);
    EXPECT_EQ(value.ExtraData(), 9u);
    EXPECT_FALSE(value.Queued());
    EXPECT_FALSE(value.Immediate());

    for (const CommandRecord* r : {&lobby, &chat, &data, &on, &value}) {
        EXPECT_EQ(r->Target().RawKind(), TargetKind::None);
        EXPECT_EQ(r->Entities(), nullptr);
        EXPECT_EQ(r->SubjectGroup(), nullptr);
        EXPECT_EQ(r->Form(), CommandRecord::FullForm);
    }
}

TEST(CommandRecordTest, SubjectOwnerIsTheOwnerAsItIsNow) {
    SimulationWorld world;
    ParticipantObject first(world, {}), second(world, {});
    auto unit = world.CreateEntityInWorld("unit");
    unit->SetOwner(&first);
    // The record keeps the unit and asks for its owner at each call, so a later change of owner
    // shows in a record made earlier.
    CommandRecord record = CommandRecord::CreateBasic("Stop", unit, false);
    EXPECT_EQ(record.SubjectOwner(), &first);
    unit->SetOwner(&second);
    EXPECT_EQ(record.SubjectOwner(), &second);
    EXPECT_EQ(CommandRecord::CreateEmpty().SubjectOwner(), nullptr);
}

TEST(CommandRecordTest, TargetReferencesNeedARecord) {
    CommandRecord record = CommandRecord::CreateWithTwoTargets("Patrol", nullptr, CommandTarget::Position({1, 0, 0}),
                                                               CommandTarget::Position({2, 0, 0}), false);
    // Equal addresses show that the result refers to the target inside the record, so it must not
    // be used after the record is gone.
    EXPECT_EQ(&CommandRecord::TargetRef(&record), &record.Target());
    EXPECT_EQ(CommandRecord::SecondTargetRef(&record).CenterPosition(), (Int3Position{2, 0, 0}));
    EXPECT_THROW(CommandRecord::TargetRef(nullptr), NullReferenceError);
    EXPECT_THROW(CommandRecord::SecondTargetRef(nullptr), NullReferenceError);
}

TEST(CommandRecordTest, FieldFlagTestIsABitwiseIntersection) {
    // 256 & 256 is 256, which counts as true; 1 & 2 share no bit and give 0; an empty set meets
    // nothing, whatever the mask.
    EXPECT_TRUE(CommandFieldFlags::HasAny(256, 256));
    EXPECT_FALSE(CommandFieldFlags::HasAny(1, 2));
    EXPECT_FALSE(CommandFieldFlags::HasAny(0, 0xFFFF));
}

TEST(CommandRecordTest, ToStringNamesTheCommandItsSubjectAndItsOwner) {
    SimulationWorld world;
    ParticipantSetup setup;
    setup.DisplayName = "Ada";
    ParticipantObject owner(world, setup);
    auto unit = world.CreateEntityInWorld("unit");
    unit->SetOwner(&owner);
    CommandRecord record = CommandRecord::CreateForSubjectWithData(unit, "go", 1, false);
    record.SetImmediate(true);
    // The parts are searched for one by one, so their order and the punctuation between them can
    // change without breaking the test.
    std::string line = record.ToString();
    EXPECT_NE(line.find("SubjectData"), std::string::npos) << line;
    EXPECT_NE(line.find("0xFF"), std::string::npos) << line;
    EXPECT_NE(line.find(unit->ToString()), std::string::npos) << line;
    EXPECT_NE(line.find("\"go\""), std::string::npos) << line;
    EXPECT_NE(line.find("Ada"), std::string::npos) << line;
}

} // namespace CommandRecordTests
} // namespace Veltor
