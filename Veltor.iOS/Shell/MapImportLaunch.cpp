/*
 * Translates the launch words into the argument list of one of two map import commands and runs it
 * on a content package. The words are checked first, then the content folder is found, and only
 * then is a command built. Run reads the mode word's value untested, so IsRequested must have been
 * true for the same words.
 */
#include "Veltor.iOS/Shell/MapImportLaunch.h"

#include "Veltor.Mods.Tesk/UtilityCommands/TeskIsoMapImportCommand.h"
#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImportCommand.h"
#include "Veltor.iOS/Shell/ToolLaunch.h"
#include "Veltor.Game/Support/Text/BooleanText.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace Veltor::iOS {

std::span<const LaunchWord> MapImportLaunch::LaunchWords() {
    static constexpr std::array<LaunchWord, 4> words = {{
        {ModeKey, "<file>", "imports that legacy map into a map package named after it in the current folder"},
        {GameKey, "first|second", "whose map it is (second)"},
        {ContentKey, "<folder>", "the content package with its tile set (the sample content next to the program)"},
        {OverwriteKey, "on|off", "replaces a package of the second game's import that is there (off)"},
    }};
    return words;
}

// A lookup that throws counts as not requested, since noexcept would otherwise end the program.
bool MapImportLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    try {
        return ToolLaunch::ValueOf(words, ModeKey).has_value();
    } catch (...) {
        return false;
    }
}

int32_t MapImportLaunch::Run(const std::vector<std::string>& words) {
    static constexpr std::string_view keys[] = {ModeKey, GameKey, ContentKey, OverwriteKey};
    if (!ToolLaunch::OnlyKeys(words, keys, "a map import")) return 2;
    const std::string game = ToolLaunch::ValueOf(words, GameKey).value_or("second");
    const std::optional<bool> overwrite = ParseSwitchWord(ToolLaunch::ValueOf(words, OverwriteKey).value_or("off"));
    // The game is compared exactly, so First is refused. The switch is tested for a missing value:
    // Overwrite=off is valid and passes.
    if ((game != "first" && game != "second") || !overwrite) {
        fmt::print(stderr,
                   "veltor: LegacyGame= takes first or second, Overwrite= on or off (true or false, 1 or 0).\n");
        return 2;
    }
    const std::optional<std::filesystem::path> folder = ToolLaunch::ContentFolder(words, "to import with");
    if (!folder) return 2;
    // The first slot is held for the command's name, known once the game has chosen the command.
    // The list ends up as name and file, or name, file and overwrite flag.
    std::vector<std::string> arguments{"", *ToolLaunch::ValueOf(words, ModeKey)};
    std::unique_ptr<Common::UtilityCommand> command;
    if (game == "first") {
        command = std::make_unique<Tesk::TeskIsoMapImportCommand>();
    } else {
        command = std::make_unique<Yarv2::LegacyMapImportCommand>();
        // Only this command is given the flag; for the first game the list stays at two entries.
        if (*overwrite) arguments.emplace_back(Yarv2::LegacyMapImportCommand::OverwriteFlag);
    }
    arguments[0] = std::string(command->Name());
    return ToolLaunch::RunOnContent(*folder, *command, arguments);
}

} // namespace Veltor::iOS
