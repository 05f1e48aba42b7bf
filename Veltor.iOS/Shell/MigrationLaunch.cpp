#include "Veltor.iOS/Shell/MigrationLaunch.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

namespace Veltor::iOS {

namespace {

std::optional<std::string> ValueOf(const std::vector<std::string>& words, std::string_view key) {
    std::optional<std::string> value;
    for (const std::string& word : words)
        if (word.size() > key.size() && word.starts_with(key) && word[key.size()] == '=')
            value = word.substr(key.size() + 1);
    return value;
}

} // namespace

std::span<const LaunchWord> MigrationLaunch::LaunchWords() {
    static constexpr std::array<LaunchWord, 3> words = {{
        {ModeKey, "<tag or rule>",
         "migrates the content's rules and maps with that path (and the ones after it) or rule"},
        {ContentKey, "<folder>", "the content package (the sample content next to the program)"},
        {MapKey, "<path>", "migrates that map package alone"},
    }};
    return words;
}

bool MigrationLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    try {
        return ValueOf(words, ModeKey).has_value();
    } catch (...) {
        return false;
    }
}

int32_t MigrationLaunch::Run(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        const std::string_view key = std::string_view(word).substr(0, equals);
        if (equals == std::string::npos || (key != ModeKey && key != ContentKey && key != MapKey)) {
            fmt::print(stderr, "veltor: '{}' is no word of a migration (Migrate=, Content=, MigrateMap=).\n", word);
            return 2;
        }
    }
    const std::string name = *ValueOf(words, ModeKey);
    std::filesystem::path folder;
    if (std::optional<std::string> given = ValueOf(words, ContentKey)) {
        folder = *given;
    } else if (std::optional<std::string> bundle = AppShell::DefaultBundle()) {
        folder = std::filesystem::path(*bundle) / "sample";
    } else {
        fmt::print(stderr, "veltor: no content to migrate: pass Content=<folder>.\n");
        return 2;
    }
    std::vector<std::string> arguments{std::string(Common::MigrateCommand::CommandName), name};
    if (std::optional<std::string> map = ValueOf(words, MapKey))
        arguments.push_back(std::filesystem::absolute(*map).lexically_normal().string());
    try {
        Common::HeadlessMatchContent content(folder, &RegisterAllTypes);
        Common::UtilityContext utility(content.Context());
        Common::MigrateCommand command;
        if (!command.ValidateArguments(arguments)) {
            fmt::print(stderr, "veltor: the migration's words do not serve.\n");
            return 2;
        }
        const int status = command.Run(utility, arguments);
        std::fflush(stdout);
        return status;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", LocatedContentError::Describe(error));
        return 2;
    }
}

} // namespace Veltor::iOS
