#pragma once

// A sample package as its makers check it, for the tests of the module
// whose rules it plays: a copy of it with the packages it mounts, in a
// folder of packages of the test's own, a mistake written into one of its
// files and refused when a match loads, and the rule lint run over it as
// the utility program runs it.

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/RuleLintCommand.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing::PackageChecks {

// Fills a registry with the modules the package's manifest lists, by the
// names it lists them.
using Registrar = void (*)(TypeRegistry& registry);

// The package and the packages it mounts, copied from content/.
class PackageCopy {
public:
    PackageCopy(std::string package, std::initializer_list<const char*> mounted) : package_(std::move(package)) {
        std::vector<std::string> names{package_};
        names.insert(names.end(), mounted.begin(), mounted.end());
        for (const std::string& name : names) {
            std::filesystem::create_directories(Packages() / name);
            std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / name, Packages() / name,
                                  std::filesystem::copy_options::recursive);
        }
    }
    const std::string& Name() const noexcept { return package_; }
    std::filesystem::path Packages() const { return temp_ / "packages"; }
    std::filesystem::path Folder() const { return Packages() / package_; }

    // Replaces the first `find` of the package's file by `replaceWith`;
    // the 1-based line the replacement starts on (0: not found).
    int Replace(const std::string& file, const std::string& find, const std::string& replaceWith) {
        std::string text = ReadFileText(Folder() / file);
        const std::size_t at = text.find(find);
        if (at == std::string::npos) return 0;
        text.replace(at, find.size(), replaceWith);
        WriteFileText(Folder() / file, text);
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }

private:
    std::string package_;
    TempDirectory temp_;
};

// The rule lint over the copy, its lines kept.
struct RuleLintRun {
    RuleLintRun(const PackageCopy& copy, Registrar registerModules) {
        registerModules(registry);
        runtime.Rules = std::make_shared<RulesContextCreator>(
            ::Veltor::Common::WithWeapons(::Veltor::Common::WithTerrainTileSets(), registry));
        runtime.MapCaches = MakeMapCacheFactory();
        installed = std::make_unique<InstalledPackages>(std::vector<std::string>{copy.Packages().string()},
                                                        std::vector<std::string>{});
        content = std::make_unique<ContentContext>(runtime, installed->Get(copy.Name()), *installed, false);
        utility = std::make_unique<::Veltor::Common::UtilityContext>(*content, *installed);
        utility->SetLineSink([this](std::string_view line) { lines.emplace_back(line); });
        status = command.Run(*utility,
                             std::vector<std::string>{std::string(::Veltor::Common::RuleLintCommand::CommandName)});
    }
    ~RuleLintRun() {
        utility.reset();
        content.reset();
    }
    RuleLintRun(const RuleLintRun&) = delete;
    RuleLintRun& operator=(const RuleLintRun&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& line : lines)
            if (line.starts_with(::Veltor::Common::RuleLintCommand::ErrorPrefix)) errors.push_back(line);
        return errors;
    }
    bool Printed(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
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

// A mistake written into one of the package's files.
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

// Each mistake, alone in a fresh copy, is refused while a match loads,
// naming the file and the line and what the mistake names.
inline void ExpectEachRefusedAtLoad(const std::string& package, std::initializer_list<const char*> mounted,
                                    Registrar registerModules, const std::vector<Mistake>& mistakes) {
    for (const Mistake& mistake : mistakes) {
        PackageCopy copy(package, mounted);
        const int line = copy.Replace(mistake.file, mistake.find, mistake.replaceWith);
        ASSERT_NE(line, 0) << mistake.name << ": " << mistake.file << " holds the text to change";
        ::Veltor::Common::HeadlessMatchSettings settings;
        settings.ContentFolder = copy.Folder();
        settings.TickLimit = 5;
        try {
            auto content =
                std::make_shared<::Veltor::Common::HeadlessMatchContent>(settings.ContentFolder, registerModules);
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

} // namespace Veltor::Testing::PackageChecks
