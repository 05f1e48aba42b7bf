// The lint run over a copy of the sample package: what it writes, what it
// counts and the exit code it gives, with probe checks added to the rules
// library's own.

#include "Veltor.Mods.Common/Tooling/Commands/Rules/RuleLintCommand.h"

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Mods.Common/Tooling/Lint/MapLintCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/PackageLintCheck.h"

#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RuleLintCommandTests {

namespace fs = std::filesystem;

enum class ProbeMode { Quiet, ThreeThenBreaks, Warns };
ProbeMode& Mode() {
    static ProbeMode mode = ProbeMode::Quiet;
    return mode;
}
std::vector<std::string>& CheckedMaps() {
    static std::vector<std::string> maps;
    return maps;
}

class LintProbePackageCheck final : public Object, public PackageLintCheck {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<LintProbePackageCheck>("LintProbePackageCheck")
                                          .Interface<PackageLintCheck>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Run(const Report& onError, const Report& onWarning, const ContentContext&) override {
        if (Mode() == ProbeMode::Warns) onWarning("odd package");
        if (Mode() != ProbeMode::ThreeThenBreaks) return;
        for (int i = 1; i <= 3; ++i) onError("problem " + std::to_string(i));
        throw InvalidOperationError("the probe broke");
    }
};

class LintProbeMapCheck final : public Object, public MapLintCheck {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<LintProbeMapCheck>("LintProbeMapCheck").Interface<MapLintCheck>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Run(const Report&, const Report&, const ContentContext&, const GridMap& map) override {
        CheckedMaps().push_back(map.Title);
    }
};

void RegisterLintProbes(TypeRegistry& registry) {
    registry.Add<LintProbePackageCheck>();
    registry.Add<LintProbeMapCheck>();
}

// Sets a variable for one test and restores it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_.has_value())
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class RuleLintCommandTest : public ::testing::Test {
protected:
    RuleLintCommandTest() {
        Mode() = ProbeMode::Quiet;
        CheckedMaps().clear();
        ::unsetenv(std::string(RuleLintCommand::WarningsAsErrorsVariable).c_str());
        fs::create_directories(Package());
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", Package(), fs::copy_options::recursive);
    }

    fs::path Package() const { return temp_ / "packages" / "sample"; }

    // A copy of the duel map under another folder name, with text added to
    // its rules.
    void AddMap(std::string_view folder, std::string_view title, std::string_view rules) {
        const fs::path target = Package() / "maps" / std::string(folder);
        fs::create_directories(target);
        fs::copy(Package() / "maps" / "duel", target, fs::copy_options::recursive);
        std::string text = ::Veltor::Testing::ReadFileText(target / "map.txt");
        text.replace(text.find("Title: Duel"), 11, "Title: " + std::string(title));
        text.replace(text.find("Section1:\n"), 10, "Section1:\n" + std::string(rules));
        ::Veltor::Testing::WriteFileText(target / "map.txt", text);
    }

    int Lint(std::vector<std::string> arguments = {std::string(RuleLintCommand::CommandName)}) {
        sample_.Open(temp_ / "packages", "sample", &RegisterLintProbes);
        sample_.utility->SetLineSink([this](std::string_view line) { lines_.emplace_back(line); });
        return command_.Run(*sample_.utility, arguments);
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& line : lines_)
            if (line.starts_with(RuleLintCommand::ErrorPrefix)) errors.push_back(line);
        return errors;
    }

    ::Veltor::Testing::TempDirectory temp_;
    Testing::SampleContentCopy sample_;
    RuleLintCommand command_;
    std::vector<std::string> lines_;
};

TEST_F(RuleLintCommandTest, TheSamplePackageIsCleanAndEachStepWritesItsLine) {
    EXPECT_EQ(Lint(), 0);
    // Not even a warning.
    EXPECT_EQ(lines_,
              (std::vector<std::string>{"Checking the rules of Veltor sample",
                                        "Checking the sequences of the terrain set sample", "Checking the map Duel",
                                        "Checking the map Shell", "Checking the map Triad", "Checking the map Wheel"}));
    EXPECT_EQ(command_.ErrorCount(), 0);
    EXPECT_EQ(CheckedMaps(), (std::vector<std::string>{"Duel", "Shell", "Triad", "Wheel"}));
    // The run leaves nothing of its own behind.
    EXPECT_EQ(CurrentContent::Get(), nullptr);
}

TEST_F(RuleLintCommandTest, ASequenceTheRulesNameIsLookedUpInEachTerrainSet) {
    const fs::path bodies = Package() / "rules" / "bodies.yaml";
    std::string text = ::Veltor::Testing::ReadFileText(bodies);
    const std::size_t hq = text.find("Crimson-Hq:\n\tBodyAnimation:\n\t\tIntroSequence: make");
    ASSERT_NE(hq, std::string::npos);
    text.replace(text.find("make", hq), 4, "vanish");
    ::Veltor::Testing::WriteFileText(bodies, text);
    EXPECT_EQ(Lint(), 1);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("crimson-hq.BodyAnimation.IntroSequence"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'vanish'"), std::string::npos) << errors[0];
}

TEST_F(RuleLintCommandTest, ACheckThatBreaksKeepsItsReportsAndIsReportedByName) {
    Mode() = ProbeMode::ThreeThenBreaks;
    EXPECT_EQ(Lint(), 1);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Error: problem 1");
    EXPECT_EQ(errors[3].rfind("Error: LintProbePackageCheck failed: Veltor::InvalidOperationError: the probe broke", 0),
              0u)
        << errors[3];
    EXPECT_EQ(command_.ErrorCount(), 4);
    EXPECT_EQ(lines_.back(), "Errors found: 4");
    // The maps are still checked.
    EXPECT_EQ(CheckedMaps().size(), 4u);

    // A second run counts afresh.
    Mode() = ProbeMode::Quiet;
    lines_.clear();
    EXPECT_EQ(command_.Run(*sample_.utility, std::vector<std::string>{std::string(RuleLintCommand::CommandName)}), 0);
    EXPECT_EQ(command_.ErrorCount(), 0);
}

TEST_F(RuleLintCommandTest, WarningsFailUnlessAllowedAndCountAsErrorsWhenTheVariableAsksInAnyLetterCase) {
    Mode() = ProbeMode::Warns;
    EXPECT_EQ(Lint(), 1);
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "Warning: odd package"), lines_.end());
    EXPECT_EQ(command_.WarningCount(), 1);
    EXPECT_EQ(lines_.back(), "Warnings found: 1");

    lines_.clear();
    EXPECT_EQ(
        command_.Run(*sample_.utility, std::vector<std::string>{std::string(RuleLintCommand::CommandName),
                                                                std::string(RuleLintCommand::AllowWarningsOption)}),
        0);
    // The option is no map path: the whole package was checked.
    EXPECT_EQ(lines_.front(), "Checking the rules of Veltor sample");
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "Warning: odd package"), lines_.end());

    ScopedVariable variable(std::string(RuleLintCommand::WarningsAsErrorsVariable).c_str(), "TrUe");
    lines_.clear();
    EXPECT_EQ(
        command_.Run(*sample_.utility, std::vector<std::string>{std::string(RuleLintCommand::CommandName),
                                                                std::string(RuleLintCommand::AllowWarningsOption)}),
        1);
    EXPECT_TRUE(command_.WarningsAsErrors());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Error: odd package"}));
    EXPECT_EQ(lines_.back(), "Errors found: 1");
}

TEST_F(RuleLintCommandTest, AMapWhoseOwnRulesFailedGetsOneErrorAndNoChecks) {
    AddMap("broken", "Broken", "\tNewKind:\n\t\tNoSuchComponent:\n");
    EXPECT_EQ(Lint(), 1);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error: The rules of the map Broken do not load: ", 0), 0u) << errors[0];
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "Checking the map Broken"), lines_.end());
    EXPECT_EQ(CheckedMaps(), (std::vector<std::string>{"Duel", "Shell", "Triad", "Wheel"}));
}

TEST_F(RuleLintCommandTest, MapModeChecksOnlyTheGivenMapAndAMissingOneFails) {
    const std::string duel = (Package() / "maps" / "duel").string();
    EXPECT_EQ(Lint({std::string(RuleLintCommand::CommandName), duel, "ignored"}), 0);
    EXPECT_EQ(lines_, (std::vector<std::string>{"Checking the map Duel"}));

    // Not a map package: a failure, not a clean run.
    lines_.clear();
    const std::string missing = (temp_ / "nowhere" / "map").string();
    EXPECT_EQ(
        command_.Run(*sample_.utility, std::vector<std::string>{std::string(RuleLintCommand::CommandName), missing}),
        1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(missing), std::string::npos) << Errors()[0];
    EXPECT_FALSE(fs::exists(temp_ / "nowhere"));
}

TEST_F(RuleLintCommandTest, AListedMapThatDoesNotOpenFailsTheFullRun) {
    ::Veltor::Testing::WriteFileText(Package() / "maps" / "notes.txt", "not a map\n");
    EXPECT_EQ(Lint(), 1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Error: No map package opens at 'notes.txt'."}));
    EXPECT_EQ(CheckedMaps(), (std::vector<std::string>{"Duel", "Shell", "Triad", "Wheel"}));
}

TEST_F(RuleLintCommandTest, RulesThatDoNotReadEndTheRunWithTheirFileAndLine) {
    ::Veltor::Testing::WriteFileText(Package() / "rules" / "units.yaml", "AB:\nab:\n");
    EXPECT_EQ(Lint(), 1);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error: The lint run failed: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("rules/units.yaml:1"), std::string::npos) << errors[0];
}

TEST_F(RuleLintCommandTest, TheLoadersHooksAreRestoredAfterTheRun) {
    bool ours = false;
    UnknownFieldHandler previous =
        TypedObjectLoader::SetUnknownFieldAction([&ours](std::string_view, std::string_view) { ours = true; });
    Mode() = ProbeMode::ThreeThenBreaks;
    EXPECT_EQ(Lint(), 1);
    TypedObjectLoader::UnknownFieldAction()("key", "type");
    EXPECT_TRUE(ours);
    TypedObjectLoader::SetUnknownFieldAction(std::move(previous));
    // The console's warnings are the console's again.
    EXPECT_FALSE(SetConsoleWarningSink(nullptr));
    EXPECT_EQ(CurrentContent::Get(), nullptr);
}

} // namespace RuleLintCommandTests
} // namespace Veltor::Common
