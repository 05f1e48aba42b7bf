// The outpost package as its makers check it: the rule lint over a copy of
// it (with the first sample it mounts) reports no error, and a mistake in
// one of its rules files is refused while a match loads, naming the file
// and the line.

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/RuleLintCommand.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace OutpostContentChecksTests {

namespace fs = std::filesystem;

// The modules the outpost's manifest lists, by the names it lists them.
void RegisterOutpostModules(TypeRegistry& registry) {
    registry.AddModule(TypeRegistry::EngineModuleName, &::Veltor::RegisterTypes);
    registry.AddModule("Veltor.Mods.Common", &::Veltor::Common::RegisterTypes);
    registry.AddModule("Veltor.Mods.Yarv2", &RegisterTypes);
}

// The outpost package and the first sample beside it, in a folder of
// packages of the test's own.
class OutpostCopy {
public:
    OutpostCopy() {
        for (const char* name : {"outpost", "sample"}) {
            fs::create_directories(Packages() / name);
            fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / name, Packages() / name, fs::copy_options::recursive);
        }
    }
    fs::path Packages() const { return temp_ / "packages"; }
    fs::path Outpost() const { return Packages() / "outpost"; }

    // Replaces the first `find` of the package's file by `replaceWith`;
    // the 1-based line the replacement starts on.
    int Replace(const std::string& file, const std::string& find, const std::string& replaceWith) {
        std::string text = ::Veltor::Testing::ReadFileText(Outpost() / file);
        const std::size_t at = text.find(find);
        if (at == std::string::npos) return 0;
        text.replace(at, find.size(), replaceWith);
        ::Veltor::Testing::WriteFileText(Outpost() / file, text);
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }

private:
    ::Veltor::Testing::TempDirectory temp_;
};

// The rule lint as the utility program runs it over the package.
struct LintRun {
    explicit LintRun(const OutpostCopy& copy) {
        RegisterOutpostModules(registry);
        runtime.Rules = std::make_shared<RulesContextCreator>(
            ::Veltor::Common::WithWeapons(::Veltor::Common::WithTerrainTileSets(), registry));
        runtime.MapCaches = MakeMapCacheFactory();
        installed = std::make_unique<InstalledPackages>(std::vector<std::string>{copy.Packages().string()},
                                                        std::vector<std::string>{});
        content = std::make_unique<ContentContext>(runtime, installed->Get("outpost"), *installed, false);
        utility = std::make_unique<::Veltor::Common::UtilityContext>(*content, *installed);
        utility->SetLineSink([this](std::string_view line) { lines.emplace_back(line); });
        status = command.Run(*utility,
                             std::vector<std::string>{std::string(::Veltor::Common::RuleLintCommand::CommandName)});
    }
    ~LintRun() {
        utility.reset();
        content.reset();
    }
    LintRun(const LintRun&) = delete;
    LintRun& operator=(const LintRun&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& line : lines)
            if (line.starts_with(::Veltor::Common::RuleLintCommand::ErrorPrefix)) errors.push_back(line);
        return errors;
    }
    std::string Text() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    TypeRegistry registry;
    ContentRuntime runtime{registry};
    std::unique_ptr<InstalledPackages> installed;
    std::unique_ptr<ContentContext> content;
    std::unique_ptr<::Veltor::Common::UtilityContext> utility;
    ::Veltor::Common::RuleLintCommand command;
    std::vector<std::string> lines;
    int status = -1;
};

TEST(OutpostContentChecks, TheRuleLintFindsNoErrorInThePackageAndChecksEveryLobbyMap) {
    OutpostCopy copy;
    LintRun lint(copy);
    EXPECT_EQ(lint.status, 0) << lint.Text();
    EXPECT_EQ(lint.Errors(), std::vector<std::string>{}) << lint.Text();
    for (const char* map : {"Checking the map Duel", "Checking the map Triad"})
        EXPECT_NE(std::find(lint.lines.begin(), lint.lines.end(), map), lint.lines.end()) << lint.Text();
}

// The clean run above is no run that sees nothing: a sequence the package's
// rules name and its sequences lack is one error, naming entity and field.
TEST(OutpostContentChecks, TheRuleLintNamesASequenceThePackageLacks) {
    OutpostCopy copy;
    ASSERT_NE(copy.Replace("rules/bodies.yaml", "\t\tIntroSequence: make\n", "\t\tIntroSequence: vanish\n"), 0);
    LintRun lint(copy);
    EXPECT_EQ(lint.status, 1) << lint.Text();
    const std::vector<std::string> errors = lint.Errors();
    ASSERT_EQ(errors.size(), 1u) << lint.Text();
    EXPECT_NE(errors[0].find(".BodyAnimation.IntroSequence"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'vanish'"), std::string::npos) << errors[0];
}

struct Mistake {
    std::string name;
    std::string file;
    std::string find;
    std::string replaceWith;
    // Texts the refusal names besides the file and the line.
    std::vector<std::string> named;
    // The line named is this many lines above the replaced text (a
    // template indented into its neighbour is found on the line before).
    int linesAbove = 0;
};

TEST(OutpostContentChecks, AMistakeInARulesFileIsRefusedAtLoadNamingFileAndLine) {
    const std::vector<Mistake> mistakes = {
        {"a speed that is no number",
         "rules/units.yaml",
         "\t\tSpeed: 96\n",
         "\t\tSpeed: fast\n",
         {"'fast'", "'Speed'"},
         0},
        {"a template indented into its neighbour", "rules/units.yaml", "^hauler:\n", "^hauler:\n\t\t", {}, -1},
        {"a misspelt component", "rules/units.yaml", "\tGroundMover:\n", "\tGroundMovr:\n", {"GroundMovr"}, 0},
    };
    for (const Mistake& mistake : mistakes) {
        OutpostCopy copy;
        const int line = copy.Replace(mistake.file, mistake.find, mistake.replaceWith);
        ASSERT_NE(line, 0) << mistake.name;
        ::Veltor::Common::HeadlessMatchSettings settings;
        settings.ContentFolder = copy.Outpost();
        settings.TickLimit = 5;
        try {
            auto content = std::make_shared<::Veltor::Common::HeadlessMatchContent>(settings.ContentFolder,
                                                                                    &RegisterOutpostModules);
            const auto result = ::Veltor::Common::HeadlessMatchRunner(settings, content).Run();
            ADD_FAILURE() << mistake.name << ": the match ran " << result.Ticks << " ticks";
        } catch (const Error& error) {
            const std::string message = error.what();
            const std::string where = mistake.file + ":" + std::to_string(line - mistake.linesAbove);
            EXPECT_NE(message.find(where), std::string::npos) << mistake.name << " (" << where << "): " << message;
            for (const std::string& named : mistake.named)
                EXPECT_NE(message.find(named), std::string::npos) << mistake.name << ": " << message;
        }
    }
}

} // namespace OutpostContentChecksTests
} // namespace Veltor::Yarv2
