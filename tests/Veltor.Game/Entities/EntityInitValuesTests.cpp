#include "Veltor.Game/Entities/EntityInitValues.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Entities/TypedValueSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Worlds/TestInits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace EntityInitValuesTests {

using Testing::CargoInit;
using Testing::FacingInit;
using Testing::LabelInit;
using Testing::TestConfig;

class EntityInitValuesTest : public ::testing::Test {
protected:
    EntityInitValuesTest() { Testing::RegisterTestInits(types); }

    // The entity of the text: "type" with the given init lines below it.
    EntityInitValues Read(std::string_view inits) {
        std::string text = "Tank: tank\n";
        for (std::size_t start = 0; start < inits.size();) {
            std::size_t end = inits.find('\n', start);
            if (end == std::string_view::npos) end = inits.size();
            text += "\t" + std::string(inits.substr(start, end - start)) + "\n";
            start = end + 1;
        }
        const std::vector<TextEntry> entries = ParseTextString(text, "test", true);
        return EntityInitValues::FromNode(entries.at(0).Node(), types);
    }

    std::shared_ptr<EntityInit> Create(std::string_view key, std::string_view value = "1") {
        return EntityInitValues::CreateInit(key, TextNode(SharedText(value)), types);
    }

    TypeRegistry types;
};

// Which init a component gets: its own name's, else the unnamed one.
TEST_F(EntityInitValuesTest, ComponentsFindTheirInitsByInstanceName) {
    EntityInitValues values("tank");
    values.Add(std::make_shared<FacingInit>("a", 10));
    values.Add(std::make_shared<FacingInit>(20));
    const TestConfig namedA("a"), namedB("b"), unnamed;
    EXPECT_EQ(values.GetValue<FacingInit>(&namedA), 10);
    EXPECT_EQ(values.GetValue<FacingInit>(&namedB), 20);
    EXPECT_EQ(values.GetValue<FacingInit>(&unnamed), 20);
    EXPECT_EQ(values.GetValue<FacingInit>(nullptr), 20);
    // Without a configuration: the first of the class, named or not.
    EXPECT_EQ(values.GetValue<FacingInit>(), 10);

    EntityInitValues onlyNamed("tank");
    onlyNamed.Add(std::make_shared<FacingInit>("a", 10));
    EXPECT_EQ(onlyNamed.GetOrDefault<FacingInit>(&namedB), nullptr);
    EXPECT_EQ(onlyNamed.GetOrDefault<FacingInit>(&unnamed), nullptr);
    EXPECT_FALSE(onlyNamed.Contains<FacingInit>(&unnamed));
    EXPECT_TRUE(onlyNamed.Contains<FacingInit>(&namedA));
    EXPECT_EQ(onlyNamed.GetValueOr<FacingInit>(&namedB, -1), -1);
    EXPECT_EQ(onlyNamed.GetValueOr<FacingInit>(&namedA, -1), 10);
    try {
        onlyNamed.Get<FacingInit>(&namedB);
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("'FacingInit'"), std::string::npos);
    }
    EXPECT_THROW(onlyNamed.Get<LabelInit>(), InvalidOperationError);
    EXPECT_EQ(onlyNamed.GetValueOr<LabelInit>(std::string("none")), "none");
}

TEST_F(EntityInitValuesTest, ASetOfTypedValuesAnswersByNameAndAsTheOneValueOfAType) {
    TypedValueSet set;
    set.Values().Add(std::make_shared<FacingInit>(1));      // A
    set.Values().Add(std::make_shared<FacingInit>("x", 2)); // B
    set.Values().Add(std::make_shared<FacingInit>(" ", 3)); // a name of one space is a name
    const TestConfig x("x"), y("y"), unnamed, space(" ");
    EXPECT_EQ(set.FindMatching<FacingInit>(&x)->Value(), 2);
    EXPECT_EQ(set.FindMatching<FacingInit>(&y)->Value(), 1);
    EXPECT_EQ(set.FindMatching<FacingInit>(&unnamed)->Value(), 1);
    EXPECT_EQ(set.FindMatching<FacingInit>(&space)->Value(), 3);
    // Several values of the type: the single lookups refuse, the named ones work.
    EXPECT_THROW(set.GetSingle<FacingInit>(), InvalidOperationError);
    EXPECT_THROW(set.GetSingleOrDefault<FacingInit>(), InvalidOperationError);
    EXPECT_EQ(set.GetValueOrDefault<FacingInit>(&x, -1), 2);

    TypedValueSet onlyNamed;
    onlyNamed.Values().Add(std::make_shared<FacingInit>("x", 2));
    EXPECT_EQ(onlyNamed.FindMatching<FacingInit>(&y), nullptr);
    EXPECT_THROW(onlyNamed.Get<FacingInit>(&y), InvalidOperationError);
    EXPECT_EQ(onlyNamed.GetValueOrDefault<FacingInit>(&y, -1), -1);
    EXPECT_EQ(onlyNamed.GetSingleValue<FacingInit>(), 2);
    EXPECT_FALSE(onlyNamed.ContainsSingle<LabelInit>());
    EXPECT_EQ(onlyNamed.GetSingleValueOrDefault<LabelInit>(std::string("none")), "none");
    EXPECT_THROW(onlyNamed.GetSingle<LabelInit>(), InvalidOperationError);

    EntityInitValues values("tank");
    for (int i = 0; i < 3; ++i) values.Add(std::make_shared<FacingInit>(i));
    values.Add(std::make_shared<LabelInit>(std::string("l")));
    EXPECT_EQ(values.AllOfType<FacingInit>().size(), 3u);
    EXPECT_EQ(values.RemoveAllOfType<FacingInit>(), 3);
    EXPECT_FALSE(values.ContainsSingle<FacingInit>());
    EXPECT_EQ(values.GetSingleValue<LabelInit>(), "l");
}

TEST_F(EntityInitValuesTest, KeysNameTheClassAndTheInstance) {
    auto init = Create("Facing@left@ignored", "90");
    ASSERT_NE(dynamic_cast<FacingInit*>(init.get()), nullptr);
    EXPECT_EQ(init->InstanceName, "left");
    EXPECT_EQ(static_cast<FacingInit&>(*init).Value(), 90);
    EXPECT_EQ(Create("Facing@")->InstanceName, "");
    EXPECT_EQ(Create("Facing")->InstanceName, "");
    EXPECT_EQ(Create("Owner", "north")->Type().Name(), "OwnerInit");

    struct Refused {
        const char* key;
        const char* why;
    };
    for (const Refused& c : {Refused{"Unknown", "no such class"}, Refused{"@left", "an empty type part"},
                             Refused{"Fields", "a class that cannot be made"}}) {
        try {
            Create(c.key);
            ADD_FAILURE() << c.why << ": no error";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string(c.key).substr(0, std::string(c.key).find('@'))),
                      std::string::npos)
                << error.what();
        }
    }
    // A class that is no init is never made.
    const int before = Testing::BogusInit::constructed;
    EXPECT_THROW(Create("Bogus"), InvalidCastError);
    EXPECT_EQ(Testing::BogusInit::constructed, before);
    // The class's own reading error passes out.
    EXPECT_THROW(Create("Facing", "north"), Error);
}

TEST_F(EntityInitValuesTest, SavedInitsReadBackInTheSameOrder) {
    EntityInitValues values("tank");
    values.Add(std::make_shared<OwnerInit>("north"));
    values.Add(std::make_shared<FacingInit>("turret", 256));
    values.Add(std::make_shared<Testing::RuntimeInit>());
    auto cargo = std::make_shared<CargoInit>(TestConfig("hold"));
    cargo->Count = 2;
    values.Add(cargo);
    values.Add(std::make_shared<LabelInit>("Scout"));

    const TextNode saved = values.Save();
    EXPECT_EQ(saved.Value(), "tank");
    std::vector<std::string> keys;
    for (const TextEntry& child : saved.Children()) keys.emplace_back(child.Key().View());
    EXPECT_EQ(keys, (std::vector<std::string>{"Owner", "Facing@turret", "Cargo@hold", "Label"}));

    // Through text and back.
    const std::string text = WriteTextNodesToString(std::vector<TextEntry>{TextEntry(SharedText("Unit"), saved, {})});
    const std::vector<TextEntry> parsed = ParseTextString(text, "saved", true);
    EntityInitValues back = EntityInitValues::FromNode(parsed.at(0).Node(), types);
    EXPECT_EQ(back.TypeName, "tank");
    std::vector<std::string> classes;
    for (const auto& item : back) classes.push_back(item->Type().Name());
    EXPECT_EQ(classes, (std::vector<std::string>{"OwnerInit", "FacingInit", "CargoInit", "LabelInit"}));
    EXPECT_EQ(back.Get<OwnerInit>().InternalName, "north");
    const TestConfig turret("turret"), hold("hold");
    EXPECT_EQ(back.GetValue<FacingInit>(&turret), 256);
    EXPECT_EQ(back.Get<CargoInit>(&hold).Count, 2);
    EXPECT_EQ(back.GetValue<LabelInit>(), "Scout");

    const TextNode filtered = values.Save([](const EntityInit& init) { return init.InstanceName.empty(); });
    ASSERT_EQ(filtered.Children().size(), 2u);
    EXPECT_EQ(filtered.Children()[1].Key(), "Label");
}

TEST_F(EntityInitValuesTest, ReadingFailsAtFirstUseAndAgainAfterwards) {
    // Two unnamed inits of one class share a key, which text cannot hold.
    EntityInitValues twice("tank");
    twice.Add(std::make_shared<FacingInit>(1));
    twice.Add(std::make_shared<FacingInit>(2));
    const std::string text =
        WriteTextNodesToString(std::vector<TextEntry>{TextEntry(SharedText("Unit"), twice.Save(), {})});
    const std::vector<TextEntry> parsed = ParseTextString(text, "saved", true);
    EXPECT_THROW(EntityInitValues::FromNode(parsed.at(0).Node(), types), ContentError);

    // Keys that differ only in what the instance name leaves out name one
    // init, and would save as one key: refused at once, naming both.
    for (const char* inits : {"Facing: 1\nFacing@: 2", "Facing@left: 1\nFacing@left@x: 2"}) {
        try {
            Read(inits);
            ADD_FAILURE() << inits << ": no error";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("test:3"), std::string::npos) << error.what();
        }
    }

    EntityInitValues broken = Read("Facing: 1\nNothing: 2");
    EXPECT_EQ(broken.TypeName, "tank");
    EXPECT_THROW(broken.Values(), ContentError);
    EXPECT_THROW(broken.Values(), ContentError);

    // Whatever an init class raises for a value from text is a ContentError
    // naming the file and line.
    for (const char* inits : {"Label: a\nFacing: north", "Label: a\nFacing: 99999999999", "Label: a\nBogus: 1"}) {
        try {
            Read(inits).Values();
            ADD_FAILURE() << inits << ": no error";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("test:3"), std::string::npos) << error.what();
        }
    }

    EntityInitValues doubled = Read("Label: a\nLabel@other: b");
    try {
        doubled.Values();
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("'LabelInit'"), std::string::npos);
    }
    EntityInitValues single("tank");
    single.Add(std::make_shared<LabelInit>("a"));
    EXPECT_THROW(single.Add(std::make_shared<LabelInit>("b")), InvalidOperationError);
    single.Add(std::make_shared<FacingInit>(1));
    EXPECT_THROW(single.Add(nullptr), ArgumentNullError);
}

TEST_F(EntityInitValuesTest, ClonesShareTheirInitsButNotTheirSets) {
    EntityInitValues values = Read("Facing@a: 1\nFacing: 2\nCargo: \n\tCount: 5");
    EntityInitValues clone = values.Clone();
    EXPECT_EQ(clone.TypeName, "tank");
    clone.Get<CargoInit>().Count = 6;
    EXPECT_EQ(values.Get<CargoInit>().Count, 6);
    clone.Add(std::make_shared<LabelInit>("x"));
    EXPECT_FALSE(values.Contains<LabelInit>());
    EXPECT_TRUE(values.Holds(clone.Get<CargoInit>()));
    EXPECT_FALSE(values.Holds(clone.Get<LabelInit>()));

    EXPECT_EQ(values.RemoveAll<FacingInit>(), 2);
    EXPECT_EQ(values.RemoveAll<FacingInit>(), 0);
    EXPECT_EQ(values.GetAll<FacingInit>().size(), 0u);
    EXPECT_EQ(clone.GetAll<FacingInit>().size(), 2u);

    EntityInitValues fromSet("tank", clone.Values());
    EXPECT_EQ(fromSet.Values().Count(), clone.Values().Count());
    EXPECT_EQ(&fromSet.Get<LabelInit>(), &clone.Get<LabelInit>());
}

TEST_F(EntityInitValuesTest, TheBuildContextResolvesTheOwnerAndServesComponents) {
    SimulationWorld world;
    ParticipantSetup setup;
    setup.InternalName = "north";
    auto participant = std::make_unique<ParticipantObject>(world, setup);
    ParticipantObject* north = participant.get();
    std::vector<std::unique_ptr<ParticipantObject>> participants;
    participants.push_back(std::move(participant));
    world.SetParticipants(std::move(participants), nullptr);

    EntityInitValues values = Read("Owner: north\nFacing@turret: 128\nFacing: 64");
    std::shared_ptr<SimEntity> entity = world.CreateEntity(false, values.TypeName);
    EntityInitContext context(*entity, values.Values());
    EXPECT_EQ(&context.World(), &world);
    EXPECT_EQ(&context.Entity(), entity.get());
    ASSERT_NE(context.GetOrDefault<OwnerInit>(), nullptr);
    EXPECT_EQ(context.Get<OwnerInit>().ResolveOwner(context.World()), north);
    const TestConfig turret("turret"), hull("hull");
    EXPECT_EQ(context.GetValue<FacingInit>(&turret), 128);
    EXPECT_EQ(context.GetValue<FacingInit>(&hull), 64);
    EXPECT_FALSE(context.Contains<CargoInit>());
}

} // namespace EntityInitValuesTests
} // namespace Veltor
