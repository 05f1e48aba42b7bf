/*
 * Turns the numbered set sections of a theater file into tile-set text, held in two buffers until
 * everything has been read. Run walks the sets, works out the candidate file names and hands each
 * existing one to WriteTemplate, which decodes the binary file, appends an entry to templates_ and
 * notes the set in usedSets_. The header is finished only after that walk, because its order line
 * needs the sets that were used. Both buffers are then printed, header first. WriteTemplate relies
 * on the extension and tile height that Run stores beforehand.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/IsoTilesetDumpCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyIniText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Tesk {

namespace IsoTilesetDumpCommandDetail {

constexpr std::string_view DefaultValue = "";
constexpr std::string_view ExtensionSeparator = ".";
constexpr std::string_view ListSeparator = ", ";

// The leading tabs carry the nesting of the printed text: one below a heading, two for the fields
// of a terrain or template, three for a tile and four for a tile's fields.
constexpr std::string_view FirstHeaderLine = "General:";
constexpr std::string_view NamePrefix = "\tName: ";
constexpr std::string_view IdPrefix = "\tId: ";
constexpr std::string_view LastHeaderLine = "\tSheetSize: 2048";
constexpr std::string_view TemplatesLine = "Templates:";
constexpr std::string_view OrderPrefix = "\tEditorTemplateOrder: ";
constexpr std::array<std::string_view, 2> AfterOrderLines{"\tIgnoreTileSpriteOffsets: true", "\tEnableDepth: true"};
constexpr std::string_view TerrainLine = "Terrain:";
constexpr std::string_view TerrainPrefix = "\tTerrainType@";
constexpr std::string_view TerrainSuffix = ":";
constexpr std::string_view TerrainTypePrefix = "\t\tType: ";
constexpr std::string_view WaterTerrain = "Water";
constexpr std::string_view WaterLine = "\t\tTargetTypes: Water";
constexpr std::string_view LandLine = "\t\tTargetTypes: Ground";
constexpr std::string_view TerrainClosingLine = "\t\tColor: 808080";

constexpr std::string_view TemplatePrefix = "\tTemplate@";
constexpr std::string_view TemplateSuffix = ":";
constexpr std::string_view CategoryPrefix = "\t\tCategories: ";
constexpr std::string_view TemplateIdPrefix = "\t\tId: ";
constexpr std::string_view ImagesPrefix = "\t\tImages: ";
constexpr std::string_view SizePrefix = "\t\tSize: ";
constexpr std::string_view TilesLine = "\t\tTiles:";
constexpr std::string_view TilePrefix = "\t\t\t";
constexpr std::string_view TileSeparator = ": ";
constexpr std::string_view HeightPrefix = "\t\t\t\tHeight: ";
constexpr std::string_view RampPrefix = "\t\t\t\tRampType: ";
constexpr std::string_view LeftColourPrefix = "\t\t\t\tLeftColor: ";
constexpr std::string_view RightColourPrefix = "\t\t\t\tRightColor: ";
constexpr std::string_view ColourFormat = "{:02X}";
constexpr std::string_view DepthPrefix = "\t\t\t\tZOffset: ";
constexpr std::string_view TileClosingLine = "\t\t\t\tZRamp: 0";

void AddLine(std::string& text, std::string_view line) {
    text += line;
    text += '\n';
}

// The linear search keeps the names in order of first appearance, which is the order the header
// prints them in.
void AddOnce(std::vector<std::string>& set, const std::string& name) {
    if (std::find(set.begin(), set.end(), name) == set.end()) set.push_back(name);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ListSeparator;
        joined += name;
    }
    return joined;
}

// The name without its directory and extension; only '/' separates.
std::string BaseName(std::string_view path) {
    // The directory goes first, so a dot in it is not taken for the extension: "v1.2/snow" gives
    // "snow", and "maps/snow.a.ini" gives "snow.a".
    const std::size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const std::size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return std::string(path);
}

// Reads little-endian whatever the host's byte order: 30 01 00 00 in hex gives 0x130, or 304. The
// caller must have checked that four bytes exist from `at` on.
uint32_t ReadUInt32(std::span<const uint8_t> bytes, std::size_t at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Two upper-case hex digits per channel, so 0, 128, 255 becomes "0080FF"; the padding keeps every
// colour the same length.
std::string ColourText(std::span<const uint8_t> rgb) {
    std::string text;
    for (const uint8_t channel : rgb) text += fmt::format(fmt::runtime(ColourFormat), channel);
    return text;
}

} // namespace IsoTilesetDumpCommandDetail

namespace TilesetDumpText = IsoTilesetDumpCommandDetail;

// Indexed by a tile's terrain byte, so the positions matter: 0, 1 and 13 all give "Clear", 9 and
// 10 give "Water". The order of first appearance also sets the order of the printed terrain list.
const std::array<std::string_view, 16> IsoTilesetDumpCommand::TerrainTypes{
    "Clear", "Clear", "Rough", "Rough", "Rough", "Road",  "Cliff",  "Beach",
    "Beach", "Water", "Water", "Road",  "Rail",  "Clear", "Tunnel", "DirtRoad"};

// arguments[0] is the command's name, so Run finds the theater file at 1, the extension at 2 and
// the optional tile-set name at 3.
bool IsoTilesetDumpCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() >= 3;
}

int IsoTilesetDumpCommand::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    // Checked here as well, so that a direct call to Run cannot index past the span.
    if (arguments.size() < 3) throw IndexOutOfRangeError("The dump needs a theater file and a template extension.");
    ContentContext& content = context.Content();
    const Common::IniFile ini(std::make_unique<FileStream>(arguments[1], FileOpenMode::Read));
    extension_ = arguments[2];
    tileHeight_ = content.Shape()->TileSize().Height;
    const ContentFileSystem* files = content.FileSystem();
    if (files == nullptr) throw InvalidOperationError("The content has no file system.");
    // The buffers and set lists are members, so a second Run on the same object would otherwise
    // add to the first one's text.
    header_.clear();
    templates_.clear();
    declaredSets_.clear();
    usedSets_.clear();

    // Named after the theater file: the extension argument names no file.
    const std::string name = arguments.size() > 3 ? arguments[3] : TilesetDumpText::BaseName(arguments[1]);
    TilesetDumpText::AddLine(header_, TilesetDumpText::FirstHeaderLine);
    TilesetDumpText::AddLine(header_, std::string(TilesetDumpText::NamePrefix) + name);
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    TilesetDumpText::AddLine(header_, std::string(TilesetDumpText::IdPrefix) + upper);
    TilesetDumpText::AddLine(header_, TilesetDumpText::LastHeaderLine);
    TilesetDumpText::AddLine(templates_, TilesetDumpText::TemplatesLine);

    // The id counts every index of every set, whether or not its file exists, so a missing file
    // leaves a gap and does not shift later ids. With sets of 3 and 2 templates, the second set
    // has ids 3 and 4 even if a file of the first is absent.
    int64_t templateId = 0;
    for (int64_t set = 0;; ++set) {
        // The list ends at the first missing set number.
        const std::string sectionName = std::string(SetSection) + fmt::format(fmt::runtime(SetNumberFormat), set);
        // Set 7 is looked up as "TileSet0007". Asking first lets a missing number end the loop
        // before GetSection is called for it.
        if (!LegacyIniText::HasSection(ini, sectionName)) break;
        const Common::IniSection section = ini.GetSection(sectionName);
        // An empty or malformed count throws FormatError and ends the whole dump; a count of zero
        // or less only leaves the set without templates.
        const int32_t count =
            LegacyIniText::ParseInt32(section.GetValue(CountKey, TilesetDumpText::DefaultValue), "tile count");
        // Lower case here makes the file names uniform and lets the comparison with ExcludedFile
        // match "None" too. The extension stays as it was typed.
        const std::string fileBase = AsciiLowerCase(section.GetValue(FileKey, TilesetDumpText::DefaultValue));
        const std::string setName = section.GetValue(SetNameKey, TilesetDumpText::DefaultValue);
        if (!setName.empty() && fileBase != ExcludedFile) TilesetDumpText::AddOnce(declaredSets_, setName);
        // The 64-bit index can step past a count of 2147483647, so the loop ends for every count
        // that parses.
        for (int64_t i = 1; i <= count; ++i, ++templateId) {
            const std::string fileName = fileBase + fmt::format(fmt::runtime(IndexFormat), i) +
                                         std::string(TilesetDumpText::ExtensionSeparator) + extension_;
            // Outside names could reach any file: only content names are looked up.
            ContentPathRules::ValidateRelativePath(fileName);
            // For file base "clear", index 1 and extension "tem" the name is "clear01.tem". An
            // absent file is skipped silently.
            if (files->Exists(fileName)) WriteTemplate(*files, fileName, fileBase, i, setName, templateId);
        }
    }

    // Declared sets that gave no template go after the used ones, so the order line still names
    // them.
    std::vector<std::string> unused;
    for (const std::string& declared : declaredSets_)
        if (std::find(usedSets_.begin(), usedSets_.end(), declared) == usedSets_.end()) unused.push_back(declared);
    TilesetDumpText::AddLine(header_, std::string(TilesetDumpText::OrderPrefix) + TilesetDumpText::Joined(usedSets_) +
                                          std::string(TilesetDumpText::ListSeparator) +
                                          TilesetDumpText::Joined(unused));
    for (const std::string_view line : TilesetDumpText::AfterOrderLines) TilesetDumpText::AddLine(header_, line);
    TilesetDumpText::AddLine(header_, "");
    TilesetDumpText::AddLine(header_, TilesetDumpText::TerrainLine);
    // The table repeats names, but each terrain may be defined only once in the text: its 16
    // entries come down to 9 terrains.
    std::vector<std::string_view> terrains;
    for (const std::string_view terrain : TerrainTypes)
        if (std::find(terrains.begin(), terrains.end(), terrain) == terrains.end()) terrains.push_back(terrain);
    for (const std::string_view terrain : terrains) {
        TilesetDumpText::AddLine(header_, std::string(TilesetDumpText::TerrainPrefix) + std::string(terrain) +
                                              std::string(TilesetDumpText::TerrainSuffix));
        TilesetDumpText::AddLine(header_, std::string(TilesetDumpText::TerrainTypePrefix) + std::string(terrain));
        TilesetDumpText::AddLine(header_, terrain == TilesetDumpText::WaterTerrain ? TilesetDumpText::WaterLine
                                                                                   : TilesetDumpText::LandLine);
        TilesetDumpText::AddLine(header_, TilesetDumpText::TerrainClosingLine);
    }
    TilesetDumpText::AddLine(header_, "");

    // Each buffer ends in a newline, which is cut off so that Split gives no extra empty line at
    // the end; blank lines inside stay. Both hold at least one line by now, so size() - 1 cannot
    // wrap.
    for (const std::string& text : {header_, templates_})
        for (const std::string& line : LegacyIniText::Split(std::string_view(text).substr(0, text.size() - 1), '\n'))
            context.WritePrintableLine(line);
    return 0;
}

// Builds the entry in a local string and appends it last, so an error part way leaves no half-made
// entry in templates_. The caller has already checked that fileName exists.
void IsoTilesetDumpCommand::WriteTemplate(const ContentFileSystem& files, const std::string& fileName,
                                          const std::string& fileBase, int64_t index, const std::string& setName,
                                          int64_t id) {
    std::string entry;
    TilesetDumpText::AddLine(
        entry, fmt::format("{}{}{}", TilesetDumpText::TemplatePrefix, id, TilesetDumpText::TemplateSuffix));
    TilesetDumpText::AddLine(entry, std::string(TilesetDumpText::CategoryPrefix) + setName);
    TilesetDumpText::AddOnce(usedSets_, setName);
    TilesetDumpText::AddLine(entry, fmt::format("{}{}", TilesetDumpText::TemplateIdPrefix, id));

    std::vector<std::string> images{fileName};
    // Looks for lettered variants such as "clear01a.tem" up to "clear01z.tem". A missing letter
    // does not end the search. Variants are only listed as images; the size and tiles come from
    // the unlettered file.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string variant = fileBase + fmt::format(fmt::runtime(IndexFormat), index) + letter +
                                    std::string(TilesetDumpText::ExtensionSeparator) + extension_;
        if (files.Exists(variant)) images.push_back(variant);
    }
    TilesetDumpText::AddLine(entry, std::string(TilesetDumpText::ImagesPrefix) + TilesetDumpText::Joined(images));

    // Read whole (and closed) first: every offset is then checked against
    // what the file holds.
    const std::vector<uint8_t> bytes = ReadAllBytes(files.Open(fileName));
    // This check must come first: the two sizes are read from the header, and the subtraction
    // below would wrap for a shorter file.
    if (bytes.size() < static_cast<std::size_t>(TemplateHeaderBytes))
        throw InvalidDataError(fmt::format("The template file {} is cut short in its header.", fileName));
    // Held in 64 bits, so the product of two 32-bit sizes cannot overflow and slip past the check
    // below.
    const uint64_t width = TilesetDumpText::ReadUInt32(bytes, 0);
    const uint64_t height = TilesetDumpText::ReadUInt32(bytes, 4);
    const uint64_t tiles = width * height;
    // Each offset takes 4 bytes after the 16-byte header. A file of 32 bytes has room for (32 -
    // 16) / 4 = 4, so 2 x 2 passes and 3 x 2 throws.
    if (tiles > (bytes.size() - TemplateHeaderBytes) / 4)
        throw InvalidDataError(
            fmt::format("The template file {} holds fewer than {} x {} tile offsets.", fileName, width, height));
    TilesetDumpText::AddLine(
        entry, fmt::format("{}{}{}{}", TilesetDumpText::SizePrefix, width, TilesetDumpText::ListSeparator, height));
    TilesetDumpText::AddLine(entry, TilesetDumpText::TilesLine);
    for (uint64_t k = 0; k < tiles; ++k) {
        const uint64_t offset = TilesetDumpText::ReadUInt32(bytes, TemplateHeaderBytes + 4 * k);
        // A zero offset marks a position without a tile. It is left out, but k still counts it, so
        // the printed tile numbers keep their place in the grid.
        if (offset == 0) continue;
        // The sum is 64-bit and cannot wrap. In a file of 100 bytes an offset of 51 gives record
        // 91 and just fits its 9 bytes; 52 throws. Comparing the record with the size first keeps
        // the subtraction from wrapping.
        const uint64_t record = offset + TileRecordOffset;
        if (record > bytes.size() || bytes.size() - record < static_cast<uint64_t>(TileRecordBytes))
            throw InvalidDataError(
                fmt::format("The tile {} of the template file {} lies beyond the file's end.", k, fileName));
        // The nine bytes are height, terrain, ramp, then three for the left colour and three for
        // the right.
        const std::span<const uint8_t> tile(bytes.data() + record, TileRecordBytes);
        const uint8_t tileHeight = tile[0];
        const uint8_t terrain = tile[1];
        const uint8_t ramp = tile[2];
        // The byte comes straight from the file and indexes the table below, so 16 or more must
        // stop here.
        if (terrain >= TerrainTypes.size())
            throw InvalidDataError(
                fmt::format("The terrain type {} lies outside the table, in the template file {}.", terrain, fileName));
        TilesetDumpText::AddLine(entry, fmt::format("{}{}{}{}", TilesetDumpText::TilePrefix, k,
                                                    TilesetDumpText::TileSeparator, TerrainTypes[terrain]));
        // Height and ramp are written only when not zero. fmt prints these bytes as numbers, not
        // as characters.
        if (tileHeight != 0)
            TilesetDumpText::AddLine(entry, fmt::format("{}{}", TilesetDumpText::HeightPrefix, tileHeight));
        if (ramp != 0) TilesetDumpText::AddLine(entry, fmt::format("{}{}", TilesetDumpText::RampPrefix, ramp));
        TilesetDumpText::AddLine(entry, std::string(TilesetDumpText::LeftColourPrefix) +
                                            TilesetDumpText::ColourText(tile.subspan(3, 3)));
        TilesetDumpText::AddLine(entry, std::string(TilesetDumpText::RightColourPrefix) +
                                            TilesetDumpText::ColourText(tile.subspan(6, 3)));
        // Half the grid's tile height, negated, and the same for every tile: a height of 24 gives
        // -12. The float division keeps the half of an odd height.
        TilesetDumpText::AddLine(
            entry, fmt::format("{}{}", TilesetDumpText::DepthPrefix, -static_cast<float>(tileHeight_) / 2.0f));
        TilesetDumpText::AddLine(entry, TilesetDumpText::TileClosingLine);
    }
    templates_ += entry;
}

} // namespace Veltor::Tesk
