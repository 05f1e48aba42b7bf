// The component usage commands over the sample package and a map of its.

#include "Veltor.Mods.Common/Tooling/Commands/Rules/ComponentUsageCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapComponentUsageCommand.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Context/LintCheckRun.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ComponentUsageCommandsTests {

namespace fs = std::filesystem;
using Testing::SampleCommandFixture;

// A configuration no rules use.
class UnusedProbeConfig final : public ComponentConfig {
public:
    // The local static describes the type once, on the first call, and the registry and Type()
    // then share that description. The stated base is what makes it a ComponentConfig class to the
    // type registry.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<UnusedProbeConfig>("UnusedProbeConfig").Base<ComponentConfig>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A plain function, so that its address can be handed to Utility.
void RegisterUnusedProbe(TypeRegistry& registry) { registry.Add<UnusedProbeConfig>(); }

class ComponentUsageTest : public SampleCommandFixture {
protected:
    // Takes only the arguments after the command name and puts the name in front, since RunCommand
    // expects it there: {"Health"} is run as {name, "Health"}. The probe's registration is handed
    // over before the command runs, so the class is known to it.
    int Usage(std::vector<std::string> arguments) {
        Utility(&RegisterUnusedProbe);
        ComponentUsageCommand command;
        arguments.insert(arguments.begin(), std::string(command.Name()));
        return RunCommand(command, arguments);
    }
    // Compares whole lines, so the two leading spaces of a listed class count.
    bool HasLine(std::string_view line) const {
        return std::find(Lines().begin(), Lines().end(), line) != Lines().end();
    }
};

TEST_F(ComponentUsageTest, AnUnknownClassFallsBackToTheListAndEchoesTheName) {
    // An unknown class is no failure: the run returns 0 and prints the list of classes to choose
    // from.
    EXPECT_EQ(Usage({"NoSuchThing"}), 0);
    EXPECT_TRUE(HasLine("There is no class named NoSuchThing."));
    EXPECT_TRUE(HasLine("ComponentConfig classes:"));
    EXPECT_TRUE(HasLine("  UnusedProbeConfig"));
    ClearLines();
    // Without a class the same list comes, but with no line about an unknown name.
    EXPECT_EQ(Usage({}), 0);
    EXPECT_TRUE(HasLine("  UnusedProbeConfig"));
    EXPECT_FALSE(std::any_of(Lines().begin(), Lines().end(),
                             [](const std::string& line) { return line.starts_with("There is no class"); }));
}

TEST_F(ComponentUsageTest, TheUsesOfAClassAreListedWithTheirSettingsOnRequest) {
    EXPECT_EQ(Usage({"Health"}), 0);
    // At least a heading, one use, a blank line and the closing line.
    ASSERT_GE(Lines().size(), 4u);
    // Takes both the singular and the plural heading, so the number of uses in the sample package
    // can change without breaking the test.
    EXPECT_TRUE(Lines()[0].ends_with("uses:") || Lines()[0] == "One use:") << Lines()[0];
    EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(),
                            [](const std::string& line) { return line.ends_with("hauler: Health"); }));
    EXPECT_EQ(Lines().back(), "End of the uses.");
    EXPECT_EQ(Lines()[Lines().size() - 2], "");

    ClearLines();
    // HealthConfig and Health name the same class; the Config ending may be left out.
    EXPECT_EQ(Usage({"HealthConfig", std::string(ComponentUsageCommand::FlagOption)}), 0);
    EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(), [](const std::string& line) {
        return line.starts_with("\tSettings: ") && line.find("HitPoints: 600") != std::string::npos;
    }));
    // The blank line before the closing line is there only in the listing without settings.
    EXPECT_NE(Lines()[Lines().size() - 2], "");
}

TEST_F(ComponentUsageTest, AClassWithNoUsesGivesTheZeroLineAlone) {
    EXPECT_EQ(Usage({"UnusedProbeConfig"}), 0);
    // The whole output is compared: with no uses there is neither a heading nor a closing line.
    EXPECT_EQ(Lines(), std::vector<std::string>{std::string(ComponentUsageCommand::NoUsesLine)});
}

TEST_F(ComponentUsageTest, TheDocumentIsWrittenOnlyWhenAskedTwice) {
    // The document option alone prints the document and then throws, so there are lines but no
    // file. Only together with the write option is the file made.
    EXPECT_THROW(Usage({"Health", std::string(ComponentUsageCommand::DocumentOption)}), InvalidOperationError);
    EXPECT_FALSE(Lines().empty());
    EXPECT_FALSE(fs::exists(WorkDirectory() / "HealthConfig.md"));
    ClearLines();
    EXPECT_EQ(Usage({"Health", std::string(ComponentUsageCommand::DocumentOption),
                     std::string(ComponentUsageCommand::WriteOption)}),
              0);
    // The file is named after the full class, although the argument was the short Health.
    const std::string document = ::Veltor::Testing::ReadFileText(WorkDirectory() / "HealthConfig.md");
    EXPECT_TRUE(document.starts_with("HealthConfig - Veltor::")) << document;
    EXPECT_NE(document.find("hauler"), std::string::npos) << document;
    // The file holds exactly the printed lines, joined by newlines and with one more at the end.
    EXPECT_EQ(document, fmt::format("{}\n", fmt::join(Lines(), "\n")));
}

TEST_F(ComponentUsageTest, AMapsOwnRulesAreSearched) {
    // Adds an entity that exists only in this map and gives it 5 hit points, a value the checks
    // below can tell from the package's own.
    const std::vector<std::pair<std::string, std::string>> edits{
        {"Section1:\n", "Section1:\n\tmap-only:\n\t\tExtends: ^vehicle\n\t\tHealth:\n\t\t\tHitPoints: 5\n"}};
    const fs::path map = CopyDuelMap(temp_ / "maps" / "own", edits);
    Utility(&RegisterUnusedProbe);
    const std::unique_ptr<GridMap> loaded = GridMap::Load(Content(), std::make_shared<FolderPackage>(map.string()));
    // A mistake in the added rules would otherwise show up only as a use that is not found; this
    // stops first and prints the rules error.
    ASSERT_FALSE(loaded->HasInvalidRules()) << LintCheckRun::FullText(loaded->RulesError());
    MapComponentUsageCommand command;
    const std::string name(command.Name());
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name}));
    ASSERT_EQ(RunCommand(command, {name, map.string(), "Health"}), 0);
    // A use is written as the map's title, the entity and the component, the last without its
    // Config ending.
    EXPECT_TRUE(std::find(Lines().begin(), Lines().end(), "Duel: map-only: Health") != Lines().end())
        << ::testing::PrintToString(Lines());

    ClearLines();
    // Unlike the package command, this one returns 0 for the document option without the write
    // option.
    ASSERT_EQ(RunCommand(command, {name, map.string(), "Health", std::string(ComponentUsageCommand::DocumentOption)}),
              0);
    EXPECT_TRUE(Lines()[0].starts_with("HealthConfig - ")) << Lines()[0];
    // In the document a use and its settings share one line, led by a tab.
    EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(), [](const std::string& line) {
        return line.starts_with("\tDuel: map-only: Health") && line.find("HitPoints: 5") != std::string::npos;
    }));

    ClearLines();
    ASSERT_EQ(RunCommand(command, {name, map.string(), "Nothing"}), 0);
    EXPECT_TRUE(std::find(Lines().begin(), Lines().end(), "There is no class named Nothing.") != Lines().end());
}

} // namespace ComponentUsageCommandsTests
} // namespace Veltor::Common
