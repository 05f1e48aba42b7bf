/*
 * Runs the three documentation commands on two small modules, one registered under the engine's
 * name and one as a mod, and compares the text they write. The commands of a test share the
 * fixture's output stream, which keeps growing until it is cleared. A test that compares the text
 * of several runs therefore has to empty it in between.
 */
#include "Veltor.Mods.Common/Tooling/EngineDocsCommand.h"
#include "Veltor.Mods.Common/Tooling/ModDocsCommand.h"
#include "Veltor.Mods.Common/Tooling/TypeDocsCommand.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "UtilityTestContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace DocFixture {

using namespace Veltor;

// The expected texts further down repeat these declarations, so a change here needs the same
// change there. Hidden is registered as non-public and must not appear among the fields.
class EngineThing : public Object {
public:
    int32_t Speed = 0;
    std::string Title;
    int32_t Hidden = 0;
    int32_t Add(int32_t a, int32_t b) const { return a + b; }
    int32_t Value() const { return 1; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<EngineThing>("EngineThing")
                                          .Field("Speed", &EngineThing::Speed)
                                          .Field("Title", &EngineThing::Title)
                                          .NonPublicField("Hidden", &EngineThing::Hidden)
                                          .Property("Value", &EngineThing::Value)
                                          .Method("Add", &EngineThing::Add, {Param("a"), Param("b", 10)})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Shows how inheritance is documented: the output names the base on a line of its own and lists
// Armed, without repeating the fields of EngineThing.
class ModThing : public EngineThing {
public:
    bool Armed = false;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ModThing>("ModThing").Base<EngineThing>().Field("Armed", &ModThing::Armed).Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void RegisterEngine(TypeRegistry& registry) { registry.Add<EngineThing>(); }
void RegisterMod(TypeRegistry& registry) { registry.Add<ModThing>(); }

} // namespace DocFixture

namespace Veltor::Common {
namespace EngineUtilityCommandTests {

// The manifest lists one code module, whose file name without the extension matches the name
// "Fixture.Mod" registered by the fixture. The mod command documents the class of that module.
class ModData : public Veltor::Testing::UtilityTestContent {
public:
    explicit ModData(const TypeRegistry& registry)
        : UtilityTestContent(registry, "Packages: Default\nContextObject: Rules\n"
                                       "CodeModules: bin/Fixture.Mod.so\n") {}
};

struct EngineUtilityCommandTest : ::testing::Test {
    EngineUtilityCommandTest() {
        // The module name decides which command lists a class, and it is also printed in brackets
        // after the class name.
        registry.AddModule(TypeRegistry::EngineModuleName, &DocFixture::RegisterEngine);
        registry.AddModule("Fixture.Mod", &DocFixture::RegisterMod);
    }
    std::string Run(UtilityCommand& command, std::vector<std::string> arguments) {
        // Content and context are built anew for each run; the content is declared first so that
        // it outlives the context made from it.
        ModData content(registry);
        UtilityContext context(content);
        UtilityCommand* const commands[] = {&command};
        EXPECT_EQ(RunUtilityCommand(commands, context, arguments), 0);
        // Returns everything written since the stream was last cleared, not just the text of this
        // run.
        return output.str();
    }
    TypeRegistry registry;
    std::ostringstream output;
};

// The texts are split by part so that each test can join what its word selects; with "all", the
// fields come before the members.
const std::string EngineHeader = "DocFixture.EngineThing (Veltor.Game)\n";
const std::string EngineFields = "  field int Speed\n  field string Title\n";
const std::string EngineMembers = "  property int Value { get; }\n  method int Add(int a, int b = 10)\n";

TEST_F(EngineUtilityCommandTest, TheWordChoosesTheParts) {
    struct Case {
        const char* word;
        std::string expected;
    };
    const Case cases[] = {
        {"fields", EngineHeader + EngineFields},
        {"members", EngineHeader + EngineMembers},
        {"all", EngineHeader + EngineFields + EngineMembers},
    };
    for (const Case& c : cases) {
        // Without this, the text of the previous word would still stand before the new one.
        output.str("");
        EngineDocsCommand command(&output);
        // The engine's module only: the mod's class is not listed.
        EXPECT_EQ(Run(command, {"--engine-docs", c.word}), c.expected) << c.word;
    }
    // The parts are bits: members are 1, fields are 2, and "all" is both, 2 + 1 = 3. The words are
    // case-sensitive, and an unknown one gives no value.
    EXPECT_EQ(TypeDocumentation::PartsForWord("fields"), 2);
    EXPECT_EQ(TypeDocumentation::PartsForWord("members"), 1);
    EXPECT_EQ(TypeDocumentation::PartsForWord("all"), 3);
    EXPECT_EQ(TypeDocumentation::PartsForWord("All"), std::nullopt);
}

TEST_F(EngineUtilityCommandTest, TheModulesOfTheManifestAndOneClass) {
    ModDocsCommand mod(&output);
    EXPECT_EQ(Run(mod, {"--mod-docs", "fields"}),
              "DocFixture.ModThing (Fixture.Mod)\n  base DocFixture.EngineThing\n  field bool Armed\n");

    output.str("");
    TypeDocsCommand single(&output);
    // The class is asked for by its short name but printed with its namespace.
    EXPECT_EQ(Run(single, {"--type-docs", "EngineThing", "members"}), EngineHeader + EngineMembers);

    ModData content(registry);
    UtilityContext context(content);
    UtilityCommand* const commands[] = {&single};
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked too: it has
    // to quote the name that was not found. FAIL covers the case where nothing is thrown.
    try {
        RunUtilityCommand(commands, context, std::vector<std::string>{"--type-docs", "NoSuchThing", "all"});
        FAIL() << "an unknown class was documented";
    } catch (const ArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("'NoSuchThing'"), std::string::npos) << error.what();
    }
}

// The word for the parts is required by all three commands. The engine and mod commands expect it
// right after the command name, the single-class command after the class name. The engine command
// tolerates a further argument.
TEST_F(EngineUtilityCommandTest, TheArgumentsEachCommandTakes) {
    EngineDocsCommand engine(&output);
    TypeDocsCommand single(&output);
    ModDocsCommand mod(&output);
    using Args = std::vector<std::string>;
    EXPECT_EQ(engine.Name(), "--engine-docs");
    EXPECT_EQ(single.Name(), "--type-docs");
    EXPECT_EQ(mod.Name(), "--mod-docs");
    EXPECT_TRUE(engine.ValidateArguments(Args{"--engine-docs", "all", "extra"}));
    EXPECT_FALSE(engine.ValidateArguments(Args{"--engine-docs"}));
    EXPECT_FALSE(engine.ValidateArguments(Args{"--engine-docs", "everything"}));
    EXPECT_TRUE(single.ValidateArguments(Args{"--type-docs", "X", "fields"}));
    EXPECT_FALSE(single.ValidateArguments(Args{"--type-docs", "fields"}));
    // The order counts: "X" stands where the word belongs and is not one of the three words.
    EXPECT_FALSE(single.ValidateArguments(Args{"--type-docs", "fields", "X"}));
    EXPECT_TRUE(mod.ValidateArguments(Args{"--mod-docs", "members"}));
    EXPECT_FALSE(mod.ValidateArguments(Args{"--mod-docs", "X", "members"}));

    ModData content(registry);
    UtilityContext context(content);
    // All three commands are offered, and the first argument picks the one to run.
    UtilityCommand* const commands[] = {&engine, &single, &mod};
    EXPECT_THROW(RunUtilityCommand(commands, context, Args{"--engine-docs", "none"}), ArgumentError);
    // The refused arguments lead to an exception before anything is written.
    EXPECT_EQ(output.str(), "");
}

} // namespace EngineUtilityCommandTests
} // namespace Veltor::Common
