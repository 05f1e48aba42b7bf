/*
 * Prints sprite definitions from an art file as it walks the sections in file order. Run stores
 * the context, the tile size and the parsed file in members, and the dump methods read them from
 * there, so they must be set before a direct call. DumpSequences looks up a second section, the
 * sequence set, and passes each of its values to DumpSequence; DumpBuilding works from the
 * footprint. Lines go out at once, so an error in a later section leaves the earlier output
 * standing.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyArtDumpCommand.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyIniText.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include <fmt/format.h>

#include <array>

namespace Veltor::Tesk {

namespace LegacyArtDumpCommandDetail {

constexpr std::string_view Affirmative = "yes";
constexpr std::string_view NoneValue = "none";
constexpr std::string_view DefaultsLine = "\tDefaults:";
constexpr std::string_view TheaterKey = "Theater";
constexpr std::string_view TheaterLine = "\t\tUseTilesetExtension: true";
constexpr std::string_view ImageKey = "Image";
constexpr std::string_view TheaterCodeKey = "NewTheater";
constexpr std::string_view TheaterCodeLine = "\t\tUseTilesetCode: true";
constexpr std::string_view PaletteKey = "Palette";
constexpr std::string_view PalettePrefix = "\t\tPalette: ";
// Printed only together with a palette line, never on their own.
constexpr std::array<std::string_view, 3> PaletteLines{"\t\tIgnoreParticipantColour: true", "\t\tShadowStart: -1",
                                                       "\t\tZOffset: 0"};
constexpr std::string_view IdleLine = "\tidle:";
constexpr std::string_view ActiveKey = "ActiveAnim";
constexpr std::string_view ActivePrefix = "\tactive: ";
constexpr std::string_view BibKey = "BibShape";
constexpr std::string_view BibPrefix = "\tbib: ";
constexpr std::array<std::string_view, 2> BibLines{"\t\tLength: *", "\t\tZOffset: -1024"};
constexpr std::string_view ImagePrefix = "\tDefaults: ";
constexpr std::string_view ImageLine = "\t\tUseClassicFacings: true";
constexpr std::string_view StartPrefix = "\t\tStart: ";
constexpr std::string_view LengthPrefix = "\t\tLength: ";
constexpr std::string_view ThreePartLine = "\t\tTick: 80";
constexpr std::string_view FourPartLine = "\t\tTick: 120";

// Pairs a key of the sequence set with the line printed above its values. The table's order is the
// order of the output, whatever the order in the file.
struct SequenceKey {
    std::string_view Key;
    std::string_view Label;
};

// The last key is dumped twice, under its second label too.
constexpr std::array<SequenceKey, 15> SequenceKeys{{
    {"Ready", "\tstand:"},
    {"Guard", "\tstand2:"},
    {"Walk", "\trun:"},
    {"Idle1", "\tidle1:"},
    {"Idle2", "\tidle2:"},
    {"FireUp", "\tshoot:"},
    {"FireProne", "\tprone-shoot:"},
    {"Down", "\tliedown:"},
    {"Crawl", "\tprone-run:"},
    {"Up", "\tstandup:"},
    {"Prone", "\tprone-stand:"},
    {"Die1", "\tdie1:"},
    {"Die2", "\tdie2:"},
    {"Paradrop", "\tparachute:"},
    {"Cheer", "\tcheer:"},
}};
// Belongs to the last entry of SequenceKeys, so a new key must go before that entry or it would be
// printed under this label instead.
constexpr std::string_view SecondCheerLabel = "\tcelebrate:";

} // namespace LegacyArtDumpCommandDetail

namespace ArtDumpText = LegacyArtDumpCommandDetail;

bool LegacyArtDumpCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() >= 2;
}

void LegacyArtDumpCommand::Print(std::string_view line) const {
    Common::MapImportSupport::WriteConsoleLine(context_, line);
}

int LegacyArtDumpCommand::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    // Set before the first Print. The pointer stays after Run returns, so a later direct call to a
    // dump method needs this context still alive or another one from UseContext.
    context_ = &context;
    const Int2Size tileSize = context.Content().Shape()->TileSize();
    TileWidth = tileSize.Width;
    TileHeight = tileSize.Height;
    if (arguments.size() < 2) throw IndexOutOfRangeError("The dump needs an art file.");
    Art = std::make_unique<Common::IniFile>(std::make_unique<FileStream>(arguments[1], FileOpenMode::Read));
    for (const Common::IniSection* section : Art->Sections()) {
        // The two tests are independent: a section with both a sequence set and a footprint is
        // printed as two blocks, sequences first.
        const std::string setName = section->GetValue(SequenceSetKey, "");
        if (!setName.empty()) DumpSequences(*section, setName);
        if (!section->GetValue(FootprintKey, "").empty()) DumpBuilding(*section);
    }
    return 0;
}

// Shared by both kinds of block; without a palette it prints nothing.
void LegacyArtDumpCommand::DumpPalette(const Common::IniSection& section) {
    const std::string palette = section.GetValue(ArtDumpText::PaletteKey, "");
    if (palette.empty()) return;
    Print(std::string(ArtDumpText::PalettePrefix) + AsciiLowerCase(palette));
    for (const std::string_view line : ArtDumpText::PaletteLines) Print(line);
}

void LegacyArtDumpCommand::DumpBuilding(const Common::IniSection& section) {
    // The file is needed further down to follow the image to its section. Checking before the
    // first Print avoids a block that breaks off.
    if (Art == nullptr) throw InvalidOperationError("The art file is not read yet.");
    Print(section.Name() + std::string(HeaderSuffix));
    Print(ArtDumpText::DefaultsLine);
    // A footprint such as "3x2" splits at a lower-case 'x'. Anything that does not give two parts
    // gets no offset line, but the rest of the block is still printed.
    const std::vector<std::string> parts = LegacyIniText::Split(section.GetValue(FootprintKey, ""), 'x');
    if (parts.size() == 2) {
        const int64_t width = LegacyIniText::ParseInt32(parts[0], "footprint width");
        const int64_t height = LegacyIniText::ParseInt32(parts[1], "footprint height");
        // In 64 bits, so that no footprint a file may hold overflows.
        const int64_t x = -((TileWidth * (width - height)) / 4);
        // With 48 x 24 tiles, a 4x2 footprint gives x = -(48 * 2 / 4) = -24 and y = -(24 * 6 / 4)
        // = -36. A footprint higher than wide gets a positive x: 1x2 gives 12.
        const int64_t y = -((TileHeight * (width + height)) / 4);
        Print(fmt::format(fmt::runtime(OffsetFormat), x, y));
    }
    if (section.GetValue(ArtDumpText::TheaterKey, "") == ArtDumpText::Affirmative) {
        Print(ArtDumpText::TheaterLine);
    } else {
        // The section's own setting comes first; otherwise the one of the section its image names
        // counts, so the line appears at most once. An empty image is not looked up, while a name
        // without a section makes the dump fail.
        const std::string image = section.GetValue(ArtDumpText::ImageKey, "");
        if (!image.empty() && Art->GetSection(image).GetValue(ArtDumpText::TheaterKey, "") == ArtDumpText::Affirmative)
            Print(ArtDumpText::TheaterLine);
    }
    if (section.GetValue(ArtDumpText::TheaterCodeKey, "") == ArtDumpText::Affirmative)
        Print(ArtDumpText::TheaterCodeLine);
    DumpPalette(section);
    Print(ArtDumpText::IdleLine);
    const std::string active = section.GetValue(ArtDumpText::ActiveKey, "");
    // The comparison is exact, so only "none" in lower case counts as no animation.
    if (!active.empty() && active != ArtDumpText::NoneValue)
        Print(std::string(ArtDumpText::ActivePrefix) + AsciiLowerCase(active));
    const std::string bib = section.GetValue(ArtDumpText::BibKey, "");
    if (!bib.empty()) {
        Print(std::string(ArtDumpText::BibPrefix) + AsciiLowerCase(bib));
        for (const std::string_view line : ArtDumpText::BibLines) Print(line);
    }
    // The blank line separates this block from the next.
    Print("");
}

void LegacyArtDumpCommand::DumpSequences(const Common::IniSection& section, std::string_view setName) {
    if (Art == nullptr) throw InvalidOperationError("The art file is not read yet.");
    Print(section.Name() + std::string(HeaderSuffix));
    const std::string image = section.GetValue(ArtDumpText::ImageKey, "");
    if (!image.empty()) {
        Print(std::string(ArtDumpText::ImagePrefix) + AsciiLowerCase(image));
        Print(ArtDumpText::ImageLine);
    }
    DumpPalette(section);
    // A set the file lacks is no error: the block then ends after its header, image and palette
    // lines. Asking first keeps GetSection from being called for a missing section.
    if (!LegacyIniText::HasSection(*Art, AsciiLowerCase(setName))) {
        Print("");
        return;
    }
    const Common::IniSection set = Art->GetSection(setName);
    for (const ArtDumpText::SequenceKey& key : ArtDumpText::SequenceKeys) {
        const std::string value = set.GetValue(key.Key, "");
        if (value.empty()) continue;
        Print(key.Label);
        DumpSequence(value);
        // Recognises the last entry by its address, which works only because the loop variable is
        // a reference; a copy would never match.
        if (&key == &ArtDumpText::SequenceKeys.back()) {
            Print(ArtDumpText::SecondCheerLabel);
            DumpSequence(value);
        }
    }
    Print("");
}

// The value "0,6,8" prints start 0, length 6, the three-part tick and facings 8. Start and length
// are printed as the text stands in the file, without being parsed.
std::vector<std::string> LegacyArtDumpCommand::DumpSequence(std::string_view value) {
    std::vector<std::string> parts = LegacyIniText::Split(value, ',');
    if (parts.size() < 3) return parts;
    Print(std::string(ArtDumpText::StartPrefix) + parts[0]);
    Print(std::string(ArtDumpText::LengthPrefix) + parts[1]);
    // Exactly four parts choose the longer tick; three, or five and more, get the other one.
    Print(parts.size() == 4 ? ArtDumpText::FourPartLine : ArtDumpText::ThreePartLine);
    // Parsed leniently: text that is no number counts as 0 and so gives no facings line instead of
    // an error. The line is also left out when the facings equal the length, as in "0,8,8".
    const int32_t facings = LegacyIniText::Int32OrZero(parts[2]);
    const int32_t length = LegacyIniText::Int32OrZero(parts[1]);
    if (facings != 0 && facings != length) Print(std::string(FacingsPrefix) + std::to_string(facings));
    return parts;
}

} // namespace Veltor::Tesk
