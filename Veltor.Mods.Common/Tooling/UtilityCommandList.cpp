/*
 * Builds the table of utility sub-commands and hands it out as a read-only view. Each row pairs a
 * command class with the argument pattern and summary shown to the user, while the name comes from
 * the class itself. No command object is made while the table is built: a row carries a pointer to
 * a function that makes one when the program calls it. The table is created on the first call to
 * UtilityCommands and lives until the process ends, so views of it and the texts in it stay valid.
 */
#include "Veltor.Mods.Common/Tooling/UtilityCommandList.h"

#include "Veltor.Mods.Common/Tooling/Commands/ArgbToHexCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ClassReferenceDocCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ExplicitInterfaceAuditCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiDefinitionsCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ScriptApiReferenceCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsDocCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsReferenceCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/CabinetListCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/ContentFileExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PanelRegionExportCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataEmbedCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/ReplayMetadataDumpCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/SheetDumpCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/SpriteToPngCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/VolumeCabinetListCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapComponentUsageCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapIdentifierCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapRepackCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapResizeCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapRulesDumpCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/RgbToHexCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/ComponentUsageCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/RuleLintCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandA.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandB.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandC.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/TerrainSetCheckCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/LayoutTextExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/RulesTextExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/ComponentTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/CompositeTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/EngineDocsCommand.h"
#include "Veltor.Mods.Common/Tooling/InterfaceMemberCheckCommand.h"
#include "Veltor.Mods.Common/Tooling/ModDocsCommand.h"
#include "Veltor.Mods.Common/Tooling/PlainTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/TypeDocsCommand.h"

#include <array>

namespace Veltor::Common {

namespace {

// Turns a command class into a table row. The class must offer a static CommandName that converts
// to a string view, must derive from UtilityCommand and must be constructible without arguments,
// or the row does not compile. The class has to be complete here, which is why every command's
// header is included above. The two texts are kept as views and not copied, so they must outlive
// the table; string literals do. For example, CommonEntry<MapResizeCommand> with "<map path>
// <width> <height>" gives a row whose Make returns a new MapResizeCommand held as a
// UtilityCommand.
template <typename Command>
constexpr UtilityCommandEntry CommonEntry(std::string_view arguments, std::string_view summary) {
    // The values fill the entry's fields by position: Name, Arguments, Summary, Make. The first
    // three are all string views, so swapping two of them still compiles and only shows up in the
    // help text. MakeCommand<Command> is a plain function without captured state, so its address
    // fits the function pointer, and each call through it gives the caller a separate command to
    // own.
    return {Command::CommandName, arguments, summary, &UtilityCommandEntry::MakeCommand<Command>};
}

} // namespace

// Every call returns a view of the same table, so callers may keep the span or pointers to its
// rows. The rows are constant; a new sub-command is added by including its header and writing one
// more row at the place where the help should list it.
std::span<const UtilityCommandEntry> UtilityCommands() {
    // The array is static because the returned span does not own its rows; a plain local would be
    // gone when the function returns. Its length and element type are deduced from the rows, so no
    // count has to be kept in step, but every row must be a UtilityCommandEntry. The argument
    // patterns are text for the reader: what a command accepts is decided by its own
    // ValidateArguments, so a changed option has to be changed in both places. Neighbouring
    // literals in a long summary are joined as they stand, so the space at the end of a piece is
    // needed.
    static const std::array entries = {
        // Checks: exit status 1 when they find a problem.
        CommonEntry<RuleLintCommand>("[map path] [--allow-warnings]",
                                     "runs every rule lint check over the rules, sequences and maps, or over one map; "
                                     "an error or a warning fails it (--allow-warnings: errors only)"),
        CommonEntry<TerrainSetCheckCommand>("", "checks every terrain set and the sprite files its sequences name"),
        CommonEntry<ExplicitInterfaceAuditCommand>(
            "", "reports classes that implement members of explicit-only interfaces publicly"),
        CommonEntry<InterfaceMemberCheckCommand>(
            "", "reports component classes that replace the typed base's own interface members"),
        // Rules.
        CommonEntry<MigrateCommand>("<source tag or rule> [map path]",
                                    "migrates the rules and maps (or one map) to the current form of the rules"),
        CommonEntry<SectionEntryCommandA>("<entity name> [map path]", "prints the merged rules of one entity"),
        CommonEntry<SectionEntryCommandB>("<sequence name> [map path]",
                                          "prints the merged sprite sequences of one entry"),
        CommonEntry<SectionEntryCommandC>("<entry name> [map path]", "prints the merged entry of the rule table"),
        CommonEntry<ComponentUsageCommand>("[component class] [--settings] [--document --write] [--detail]",
                                           "lists where a component class is used in the rules and maps"),
        // Maps.
        CommonEntry<MapComponentUsageCommand>("<map path> [component class] [--settings]",
                                              "lists where a component class is used in one map's own rules"),
        CommonEntry<MapRulesDumpCommand>("<map path>", "prints a map's custom rule sections"),
        CommonEntry<MapIdentifierCommand>("<map path>", "prints the content identifier of a map package"),
        CommonEntry<MapRepackCommand>("<resave|unpack|pack> [name pattern]",
                                      "saves the content's maps again, or unpacks or packs them"),
        CommonEntry<MapResizeCommand>("<map path> <width> <height>", "resizes a map package"),
        // Files and images.
        CommonEntry<ContentFileExtractCommand>("<content file>...", "copies content files into the current directory"),
        CommonEntry<SpriteToPngCommand>("<sprite file> <palette file> [--shadow] [--no-padding]",
                                        "writes every frame of a sprite file as a PNG image"),
        CommonEntry<SheetDumpCommand>("<palette file> <terrain set id or map path>",
                                      "writes the sprite sheets of a terrain set's or map's sequences as PNG images"),
        CommonEntry<PanelRegionExportCommand>("<image file> <output value>",
                                              "writes a JSON file of the interface regions cut from an image"),
        CommonEntry<PngMetadataExtractCommand>("<png file>", "writes a PNG image's text metadata to its side file"),
        CommonEntry<PngMetadataEmbedCommand>("<png file>", "reads a PNG image's side file back into its metadata"),
        CommonEntry<CabinetListCommand>("<cabinet file>", "lists the entries of a cabinet archive"),
        CommonEntry<VolumeCabinetListCommand>("<header file>",
                                              "lists the volumes and files of a multi-volume install cabinet"),
        CommonEntry<ReplayMetadataDumpCommand>("<replay file>", "prints the information block of a replay"),
        CommonEntry<RgbToHexCommand>("<R,G,B[,A]>...", "converts decimal colour components to hexadecimal"),
        CommonEntry<ArgbToHexCommand>("<[A,]R,G,B>...",
                                      "converts decimal colour components, alpha first, to hexadecimal"),
        // Translation.
        CommonEntry<RulesTextExtractCommand>("", "moves the translatable texts of the rules into message files"),
        CommonEntry<LayoutTextExtractCommand>("", "moves the translatable texts of the layouts into message files"),
        // Documents.
        CommonEntry<ScriptApiDefinitionsCommand>("", "writes the definitions file of the map script interface"),
        CommonEntry<ScriptApiReferenceCommand>("[version]", "writes the reference tables of the map script interface"),
        CommonEntry<ClassReferenceDocCommand>("", "writes the HTML reference of the map script classes"),
        CommonEntry<SettingsDocCommand>("[version]", "writes the document of the user settings"),
        CommonEntry<SettingsReferenceCommand>("", "lists the user settings with their current values"),
        CommonEntry<PlainTypeDocJsonCommand>("[version]", "writes the JSON document of the sprite sequence loaders"),
        CommonEntry<ComponentTypeDocJsonCommand>("[version]",
                                                 "writes the JSON document of the component configurations"),
        CommonEntry<CompositeTypeDocJsonCommand>("[version]",
                                                 "writes the JSON document of the weapons, projectiles and warheads"),
        CommonEntry<EngineDocsCommand>("<fields|members|all>", "writes the reference of the engine's classes"),
        CommonEntry<ModDocsCommand>("<fields|members|all>",
                                    "writes the reference of the classes of the content's code modules"),
        CommonEntry<TypeDocsCommand>("<class> <fields|members|all>", "writes the reference of one class"),
    };
    // The array converts to a span covering all its rows, which carries the deduced length along
    // with the address. Callers therefore see a new row without any change on their side.
    return entries;
}

} // namespace Veltor::Common
