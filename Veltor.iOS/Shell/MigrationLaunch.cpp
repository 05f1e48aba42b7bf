/*
 * Turns the launch words of a migration into the argument list of the migrate command and runs
 * that command on a content package. Run checks the keys, then finds the folder, then lets the
 * command judge its arguments, and only then loads content, so a refusal costs no loading. Word
 * lookup, folder choice and the run itself are ToolLaunch's.
 */
#include "Veltor.iOS/Shell/MigrationLaunch.h"

#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"
#include "Veltor.iOS/Shell/ToolLaunch.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <optional>

namespace Veltor::iOS {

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
        // An empty value still counts: "Migrate=" asks for this mode, and the command's own check
        // judges the empty name.
        return ToolLaunch::ValueOf(words, ModeKey).has_value();
    } catch (...) {
        return false;
    }
}

int32_t MigrationLaunch::Run(const std::vector<std::string>& words) {
    static constexpr std::string_view keys[] = {ModeKey, ContentKey, MapKey};
    if (!ToolLaunch::OnlyKeys(words, keys, "a migration")) return 2;
    const std::optional<std::filesystem::path> folder = ToolLaunch::ContentFolder(words, "to migrate");
    if (!folder) return 2;
    // The command's name comes first, then the tag or rule. The dereference needs a Migrate= word
    // in the list, so call this only when IsRequested holds.
    std::vector<std::string> arguments{std::string(Common::MigrateCommand::CommandName),
                                       *ToolLaunch::ValueOf(words, ModeKey)};
    if (std::optional<std::string> map = ToolLaunch::ValueOf(words, MapKey))
        arguments.push_back(std::filesystem::absolute(*map).lexically_normal().string());
    Common::MigrateCommand command;
    if (!command.ValidateArguments(arguments)) {
        fmt::print(stderr, "veltor: the migration's words do not serve.\n");
        return 2;
    }
    return ToolLaunch::RunOnContent(*folder, command, arguments);
}

} // namespace Veltor::iOS
