/*
 * Looks up one merged entry and prints its children; the derived class supplies only the two
 * selectors that say which manifest files and which map section to merge.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommand.h"

#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>
#include <vector>

namespace Veltor::Common {

bool SectionEntryCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::OneOrTwo(arguments);
}

int SectionEntryCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    // Relies on ValidateArguments having passed: index 1 is read without a size check.
    const std::string& entryName = arguments[1];
    std::optional<std::string_view> mapPath;
    if (arguments.size() == 3) mapPath = arguments[2];
    std::optional<TextEntry> entry =
        FindMergedRulesEntry(context.Content(), entryName, FilesSelector(), OverridesSelector(), mapPath);
    if (!entry.has_value()) {
        context.WriteLine(fmt::format("No entry is named '{}'.", entryName));
        return 1;
    }
    // The entry's own line is left out; its children keep their indentation.
    const std::vector<std::string> lines = EntryTextLines(entry->Node(), entry->Key(), entry->Comment());
    // Skipping the first line needs at least one line in the list. An entry without children
    // prints one empty text and still returns 0.
    context.WriteLine(fmt::format("{}", fmt::join(lines.begin() + 1, lines.end(), "\n")));
    return 0;
}

} // namespace Veltor::Common
