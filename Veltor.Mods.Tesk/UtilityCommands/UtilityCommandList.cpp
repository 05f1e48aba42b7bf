/*
 * Lists the package's utility sub-commands as a fixed table of name, argument text, summary and
 * factory. The list itself creates no command; a caller picks an entry and uses its factory.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/UtilityCommandList.h"

#include "Veltor.Mods.Tesk/UtilityCommands/ImagesToSpriteCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/IsoTilesetDumpCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyArtDumpCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyRulesDumpCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/PackedSectionMapConverter.h"
#include "Veltor.Mods.Tesk/UtilityCommands/SpritePaletteRemapCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/TeskIsoMapImportCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/TileFileMapConverter.h"

#include <array>

namespace Veltor::Tesk {

namespace {

// The name comes from the command class, so the table follows a change of CommandName. The last
// field is the address of the factory for that class, which is why a command type must be complete
// here and usable with MakeCommand.
template <typename Command>
constexpr Common::UtilityCommandEntry TeskEntry(std::string_view arguments, std::string_view summary) {
    return {Command::CommandName, arguments, summary, &Common::UtilityCommandEntry::MakeCommand<Command>};
}

} // namespace

// The table must stay static, because the returned span only points into it; a plain local array
// would be gone on return. Its size is deduced from the entries, so a new command needs just its
// include and one entry. The argument text is plain description: changing it does not change what
// ValidateArguments accepts.
std::span<const Common::UtilityCommandEntry> UtilityCommands() {
    static const std::array entries = {
        TeskEntry<TeskIsoMapImportCommand>(
            "<map file>", "imports a legacy isometric map into a map package in the current directory"),
        TeskEntry<PackedSectionMapConverter>(
            "<map file>", "converts a legacy rectangular map with packed sections into a map package"),
        TeskEntry<TileFileMapConverter>("<map file>",
                                        "converts a legacy rectangular map with a tile file into a map package"),
        TeskEntry<ImagesToSpriteCommand>("<image file or pattern>...",
                                         "packs same-size paletted images into one legacy sprite file"),
        TeskEntry<SpritePaletteRemapCommand>("<source package> <target package> <sprite file> <output file>",
                                             "rewrites a legacy sprite file for another package's palette"),
        TeskEntry<LegacyRulesDumpCommand>("<rules file> <art file>",
                                          "prints the engine settings of a legacy rules and art file"),
        TeskEntry<LegacyArtDumpCommand>("<art file>", "prints the sprite sequences a legacy art file describes"),
        TeskEntry<IsoTilesetDumpCommand>("<theater file> <template extension> [name]",
                                         "prints the tile-set definition of a legacy isometric theater"),
    };
    return entries;
}

} // namespace Veltor::Tesk
