/*
 * Loads one map and prints eight of its sections as indented text, with the files they name in the
 * package written out in place. PrintTreeSection and PrintTextSection differ only in the reader
 * they pass to PrintMapSection, which finds the files, gathers the entries and prints the result.
 * The map is only read, never saved.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapRulesDumpCommand.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

// Reads one file the map holds into entries of the printed section.
using MapSectionFileReader =
    std::function<void(const std::string& name, std::unique_ptr<Stream> stream, std::vector<TextEntry>& out)>;

// Builds one node per section. Its children are the entries from the package files, in the order
// named, then the section's own children; its value is the list of names the package does not
// hold. If a section names a and b and only a is in the package, the entries of a are printed as
// children and b stays in the value.
void PrintMapSection(const UtilityContext& context, const GridMap& map, std::string_view label,
                     const std::optional<TextNode>& section, const MapSectionFileReader& read) {
    std::vector<TextEntry> entries;
    std::vector<std::string> external;
    // A section the map lacks is still printed, with an empty value and no children.
    if (section.has_value()) {
        if (section->Value()) {
            const auto names =
                TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(label, section->Value().View());
            for (const std::string& name : names) {
                // Without a package every name counts as external and stays a reference in the
                // output.
                if (map.Package == nullptr || !map.Package->Contains(name)) {
                    external.push_back(name);
                    continue;
                }
                // The package has just said it holds the file, so a null stream is an error;
                // skipping it would print a section with entries missing.
                std::unique_ptr<Stream> stream = map.Package->GetStream(name);
                if (stream == nullptr)
                    throw FileNotFoundError(fmt::format("The map package does not open '{}'.", name));
                read(name, std::move(stream), entries);
            }
        }
        // The section's own entries go behind those of the files, which keeps the order of
        // reference first, inline text second.
        entries.insert(entries.end(), section->Children().begin(), section->Children().end());
    }
    const TextNode printed(SharedText(fmt::format("{}", fmt::join(external, MapRulesDumpCommand::ExternalSeparator))),
                           std::move(entries));
    // All lines of the section go out in a single WriteLine call, joined by line breaks.
    const std::vector<std::string> lines = EntryTextLines(printed, SharedText(std::string(label)), SharedText());
    context.WriteLine(fmt::format("{}", fmt::join(lines, "\n")));
}

} // namespace

bool MapRulesDumpCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::ExactlyOne(arguments);
}

int MapRulesDumpCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    ContentContext& content = context.Content();
    // No package pointer is kept here; the files are read later through the map's own Package, so
    // the map must live until the last section is printed.
    const std::unique_ptr<GridMap> map =
        GridMap::Load(content, RequireMapPackageAtPath(arguments[1], content.FileSystem()));
    PrintTreeSection(context, *map, "Section1", map->SectionNode1);
    PrintTreeSection(context, *map, "Section3", map->SectionNode3);
    PrintTreeSection(context, *map, "Section4", map->SectionNode4);
    PrintTreeSection(context, *map, "Section5", map->SectionNode5);
    PrintTreeSection(context, *map, "Section6", map->SectionNode6);
    PrintTreeSection(context, *map, "Section7", map->SectionNode7);
    PrintTreeSection(context, *map, "Section8", map->SectionNode8);
    // This section's files are embedded as they are instead of being parsed, hence the other
    // printer.
    PrintTextSection(context, *map, "Section2", map->SectionNode2);
    return 0;
}

// Each file is parsed as indented text, and its top-level entries are moved to the end of the
// list, so several files read as one run of entries.
void MapRulesDumpCommand::PrintTreeSection(const UtilityContext& context, const GridMap& map, std::string_view label,
                                           const std::optional<TextNode>& section) {
    PrintMapSection(context, map, label, section,
                    [](const std::string& name, std::unique_ptr<Stream> stream, std::vector<TextEntry>& out) {
                        std::vector<TextEntry> parsed = ParseTextStream(*stream, SharedText(name), true);
                        stream->Close();
                        out.insert(out.end(), std::make_move_iterator(parsed.begin()),
                                   std::make_move_iterator(parsed.end()));
                    });
}

// Each file becomes one entry whose value is its bytes in Base64, so content of any kind fits on a
// text line. The file name is not printed: two files give two entries with the same key, told
// apart only by their order.
void MapRulesDumpCommand::PrintTextSection(const UtilityContext& context, const GridMap& map, std::string_view label,
                                           const std::optional<TextNode>& section) {
    PrintMapSection(context, map, label, section,
                    [](const std::string&, std::unique_ptr<Stream> stream, std::vector<TextEntry>& out) {
                        const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
                        out.emplace_back(SharedText(std::string(EmbeddedFileKey)), SharedText(Base64Encode(bytes)),
                                         SharedText());
                    });
}

} // namespace Veltor::Common
