/*
 * Offers the map import command to the utility as a table entry: its name, argument help,
 * description and the function that makes the command.
 */
#include "Veltor.Mods.Yarv2/MapImport/UtilityCommandList.h"

#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImportCommand.h"

#include <array>

namespace Veltor::Yarv2 {

std::span<const Common::UtilityCommandEntry> UtilityCommands() {
    // Static because the returned span points at the entries and does not own them.
    static const std::array entries = {
        Common::UtilityCommandEntry{LegacyMapImportCommand::CommandName, "<map file> [--overwrite]",
                                    "imports a legacy map into the map package <file stem>.zip in the current folder",
                                    &Common::UtilityCommandEntry::MakeCommand<LegacyMapImportCommand>},
    };
    return entries;
}

} // namespace Veltor::Yarv2
