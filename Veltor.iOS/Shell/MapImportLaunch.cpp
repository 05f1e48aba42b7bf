#include "Veltor.iOS/Shell/MapImportLaunch.h"

#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Tesk/UtilityCommands/TeskIsoMapImportCommand.h"
#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImportCommand.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace Veltor::iOS {

namespace MapImportLaunchDetail {

std::optional<std::string> ValueOf(const std::vector<std::string>& words, std::string_view key) {
    std::optional<std::string> value;
    for (const std::string& word : words)
        if (word.size() > key.size() && word.starts_with(key) && word[key.size()] == '=')
            value = word.substr(key.size() + 1);
    return value;
}

} // namespace MapImportLaunchDetail

std::span<const LaunchWord> MapImportLaunch::LaunchWords() {
    static constexpr std::array<LaunchWord, 4> words = {{
        {ModeKey, "<file>", "imports that legacy map into a map package named after it in the current folder"},
        {GameKey, "first|second", "whose map it is (second)"},
        {ContentKey, "<folder>", "the content package with its tile set (the sample content next to the program)"},
        {OverwriteKey, "on|off", "replaces a package of the second game's import that is there (off)"},
    }};
    return words;
}

bool MapImportLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    try {
        return MapImportLaunchDetail::ValueOf(words, ModeKey).has_value();
    } catch (...) {
        return false;
    }
}

int32_t MapImportLaunch::Run(const std::vector<std::string>& words) {
    using MapImportLaunchDetail::ValueOf;
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        const std::string_view key = std::string_view(word).substr(0, equals);
        if (equals == std::string::npos ||
            (key != ModeKey && key != GameKey && key != ContentKey && key != OverwriteKey)) {
            fmt::print(stderr,
                       "veltor: '{}' is no word of a map import (ImportLegacyMap=, LegacyGame=, Content=, "
                       "Overwrite=).\n",
                       word);
            return 2;
        }
    }
    const std::string game = ValueOf(words, GameKey).value_or("second");
    const std::string overwrite = ValueOf(words, OverwriteKey).value_or("off");
    if ((game != "first" && game != "second") || (overwrite != "on" && overwrite != "off")) {
        fmt::print(stderr, "veltor: LegacyGame= takes first or second, Overwrite= on or off.\n");
        return 2;
    }
    std::filesystem::path folder;
    if (std::optional<std::string> given = ValueOf(words, ContentKey)) {
        folder = *given;
    } else if (std::optional<std::string> bundle = AppShell::DefaultBundle()) {
        folder = std::filesystem::path(*bundle) / "sample";
    } else {
        fmt::print(stderr, "veltor: no content to import with: pass Content=<folder>.\n");
        return 2;
    }
    std::vector<std::string> arguments{"", *ValueOf(words, ModeKey)};
    std::unique_ptr<Common::UtilityCommand> command;
    if (game == "first") {
        command = std::make_unique<Tesk::TeskIsoMapImportCommand>();
    } else {
        command = std::make_unique<Yarv2::LegacyMapImportCommand>();
        if (overwrite == "on") arguments.emplace_back(Yarv2::LegacyMapImportCommand::OverwriteFlag);
    }
    arguments[0] = std::string(command->Name());
    try {
        Common::HeadlessMatchContent content(folder, &RegisterAllTypes);
        Common::UtilityContext utility(content.Context());
        const int status = command->Run(utility, arguments);
        std::fflush(stdout);
        return status;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", LocatedContentError::Describe(error));
        return 2;
    }
}

} // namespace Veltor::iOS
