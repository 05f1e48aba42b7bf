/*
 * Checks how entity inits take their values from text, from field maps or from live objects, and
 * how they give them back. Value inits hold one value in the node's text, while fields inits
 * spread over child entries by field name. Owner inits turn a name into a participant once a world
 * is at hand, unless they were given the participant itself. The instance name stays outside the
 * saved content in these forms.
 */
#include "Veltor.Game/Entities/EntityInit.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Worlds/TestInits.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

namespace Veltor {
namespace EntityInitTests {

using Testing::CargoInit;
using Testing::FacingInit;
using Testing::TestConfig;

// Wraps the parsed top-level entries as children of a node without value text, the shape in which
// a fields init expects its fields.
TextNode Node(std::string_view text) { return TextNode(SharedText(), ParseTextString(text, "test", true)); }

ParticipantSetup Named(std::string name) {
    ParticipantSetup setup;
    setup.InternalName = std::move(name);
    return setup;
}

// The value goes out as plain text, -300 as "-300", with no children. Text that is not a number
// makes Initialize throw.
TEST(EntityInit, ValueInitsTakeTheInstanceNameAndRoundTripTheirText) {
    EXPECT_EQ(FacingInit(TestConfig("turret"), 5).InstanceName, "turret");
    EXPECT_EQ(FacingInit(TestConfig(), 5).InstanceName, "");
    EXPECT_EQ(FacingInit(9).InstanceName, "");

    const TextNode saved = FacingInit("left", -300).Save();
    EXPECT_EQ(saved.Value(), "-300");
    EXPECT_TRUE(saved.Children().empty());
    FacingInit read;
    read.Initialize(saved);
    EXPECT_EQ(read.Value(), -300);
    EXPECT_THROW(read.Initialize(TextNode(SharedText("north"))), Error);
}

// An InstanceName entry in the text is passed over without an error, so the name given at
// construction stays.
TEST(EntityInit, FieldsInitsLoadAndSaveTheirFieldsByName) {
    CargoInit cargo(TestConfig("hold"));
    EXPECT_EQ(cargo.InstanceName, "hold");
    cargo.Initialize(Node("Count: 3\nLabel: ore\nInstanceName: ignored\n"));
    EXPECT_EQ(cargo.Count, 3);
    EXPECT_EQ(cargo.Label, "ore");
    EXPECT_EQ(cargo.InstanceName, "hold"); // the name travels in the key

    // Public fields only; the instance name is not among them.
    const TextNode saved = cargo.Save();
    std::vector<std::string> keys;
    for (const TextEntry& child : saved.Children()) keys.emplace_back(child.Key().View());
    EXPECT_EQ(keys, (std::vector<std::string>{"Count", "Label"}));
    CargoInit again;
    again.Initialize(saved);
    EXPECT_EQ(again.Count, 3);
    EXPECT_EQ(again.Label, "ore");
}

// Unlike Save, GetFieldValues also hands out "hidden". Applying a map touches only the fields it
// names: Count stays 0 after the first one, and "Unknown" is ignored.
TEST(EntityInit, FieldsInitsHandOutAndTakeBackTheirFieldValues) {
    CargoInit cargo;
    cargo.Count = 4;
    cargo.Label = "gems";
    const FieldsInit::FieldValues values = cargo.GetFieldValues();
    std::vector<std::string> keys;
    for (const auto& [name, value] : values) keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"Count", "Label", "hidden"}));
    EXPECT_EQ(std::any_cast<int32_t>(*values.Find("hidden")), 7);

    CargoInit other;
    FieldsInit::FieldValues some;
    // Wrapped in std::string first, since std::any keeps the exact type it is given and a bare
    // literal would be stored as a const char*.
    some.Set("Label", std::any(std::string("sand")));
    some.Set("Unknown", std::any(1));
    other.ApplyFieldValues(some);
    EXPECT_EQ(other.Label, "sand");
    EXPECT_EQ(other.Count, 0);
    other.ApplyFieldValues(values);
    EXPECT_EQ(other.Count, 4);
    EXPECT_EQ(other.Label, "gems");

    // A value of the wrong type is refused with the field's name in the message, and Count keeps
    // its 4. The try block is there because EXPECT_THROW would not give access to that message.
    FieldsInit::FieldValues wrong;
    wrong.Set("Count", std::any(std::string("four")));
    try {
        other.ApplyFieldValues(wrong);
        FAIL() << "no error";
    } catch (const InvalidCastError& error) {
        EXPECT_NE(std::string(error.what()).find("'Count'"), std::string::npos);
    }
    EXPECT_EQ(other.Count, 4);
}

TEST(EntityInit, OwnersResolveToTheGivenParticipantOrTheFirstOfTheirName) {
    SimulationWorld world;
    auto first = std::make_unique<ParticipantObject>(world, Named("north"));
    auto second = std::make_unique<ParticipantObject>(world, Named("north"));
    auto third = std::make_unique<ParticipantObject>(world, Named("south"));
    // Taken before the unique_ptrs are moved away; the moves transfer ownership but leave the
    // objects where they are, so these pointers stay good for the comparisons.
    ParticipantObject* a = first.get();
    ParticipantObject* c = third.get();
    std::vector<std::unique_ptr<ParticipantObject>> participants;
    participants.push_back(std::move(first));
    participants.push_back(std::move(second));
    participants.push_back(std::move(third));
    world.SetParticipants(std::move(participants), nullptr);

    EXPECT_EQ(OwnerInit("north").ResolveOwner(world), a);
    EXPECT_EQ(OwnerInit("south").ResolveOwner(world), c);
    EXPECT_EQ(OwnerInit("east").ResolveOwner(world), nullptr);

    // A participant given directly needs no world to be found in.
    SimulationWorld empty;
    // Saving still writes the participant's name, so a direct reference turns into "south" in
    // text.
    OwnerInit direct(*c);
    EXPECT_EQ(direct.ResolveOwner(empty), c);
    EXPECT_EQ(direct.Save().Value(), "south");
    OwnerInit named("someone");
    named.Initialize(*a);
    // The participant given to Initialize wins over the name, which stays "someone" and is not
    // consulted.
    EXPECT_EQ(named.ResolveOwner(empty), a);
    EXPECT_EQ(named.InternalName, "someone");

    OwnerInit read("");
    read.Initialize(TextNode(SharedText("south")));
    EXPECT_EQ(read.ResolveOwner(world), c);
}

// The error names the init's type in quotes, so whoever reads it can tell which init was put into
// text.
TEST(EntityInit, RunTimeInitsCannotBeReadFromText) {
    Testing::RuntimeInit init;
    try {
        init.Initialize(TextNode(SharedText("x")));
        FAIL() << "no error";
    } catch (const NotSupportedError& error) {
        EXPECT_NE(std::string(error.what()).find("'RuntimeInit'"), std::string::npos);
    }
}

} // namespace EntityInitTests
} // namespace Veltor
