/*
 * Converts what is particular to this game's legacy maps: the visible area into map bounds and the
 * numeric factor sections into rules entries, while the table getters hand LegacyOverlayTables to
 * the shared importer. Apart from the length and offset keys, a factor key is looked up in a key
 * array and its index picks the output field from the parallel array. Values are parsed, formatted
 * anew and merged into the map's rules as one component per section. Results go straight to the
 * map, and bad values leave as exceptions.
 */
#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImporter.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"
#include "Veltor.Mods.Yarv2/MapImport/LegacyOverlayTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace Veltor::Yarv2 {

namespace LegacyMapImporterDetail {

// The whole trimmed text must be one number: from_chars stops at the first character it cannot
// use, so "1.5x" or "1,5" ends early and is refused, as is a value outside float's range. It
// ignores the locale and takes no leading plus sign.
float ParseFloat(std::string_view text, std::string_view key) {
    const std::string_view trimmed = Common::MapImportSupport::TrimSpaces(text);
    float value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
        throw FormatError(fmt::format("The value '{}' of {} is no number.", text, key));
    return value;
}

TextEntry Field(std::string_view key, std::string value) {
    return TextEntry(SharedText(key), SharedText(std::move(value)), SharedText());
}

std::string FloatText(float value) { return TypedObjectSaver::FormatValueAsText(value); }

} // namespace LegacyMapImporterDetail

using namespace LegacyMapImporterDetail;

void LegacyMapImporter::SetMapBounds(GridMap& map, std::span<const int32_t> localSize) {
    if (localSize.size() < 4) throw IndexOutOfRangeError("The visible area needs four numbers.");
    const int64_t x = localSize[0], y = localSize[1], w = localSize[2];
    // Worked in 64 bits, since the doubled sum of two 32-bit numbers can overflow 32. For
    // 2,4,50,60 the height is 2 * (4 + 60) = 128, so the bounds run from (2, 4) to (51, 131), both
    // corners included.
    const int64_t h = 2 * (int64_t{localSize[1]} + localSize[3]);
    const std::string text = fmt::format("{},{},{},{}", localSize[0], localSize[1], localSize[2], localSize[3]);
    if (w < 1 || h < 1) throw InvalidDataError(fmt::format("The visible area {} is empty.", text));
    const int64_t right = x + w - 1, bottom = y + h - 1;
    // Checked before the casts below, which would otherwise turn a corner into a different cell.
    for (int64_t value : {x, y, right, bottom})
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            throw InvalidDataError(fmt::format("The visible area {} does not fit the map.", text));
    map.SetBounds(MapCoord(static_cast<int32_t>(x), static_cast<int32_t>(y)),
                  MapCoord(static_cast<int32_t>(right), static_cast<int32_t>(bottom)));
}

void LegacyMapImporter::ImportRulesSections(GridMap& map, const Common::IniFile& ini) {
    // This goes first: its section is required, so a map without it fails before any type section
    // is converted.
    ConvertFactorSection(map, ini);
    ConvertTypeFactorSections(map, ini);
}

void LegacyMapImporter::ConvertFactorSection(GridMap& map, const Common::IniFile& ini) {
    std::array<std::optional<float>, 5> values;
    std::optional<float> offset;
    for (const auto& [key, value] : ini.GetSection(FactorSection)) {
        const auto* known = std::find(std::begin(FactorKeys), std::end(FactorKeys), key);
        if (known != std::end(FactorKeys))
            values[static_cast<size_t>(known - std::begin(FactorKeys))] = ParseFloat(value, key);
        else if (key == FactorOffsetKey)
            offset = ParseFloat(value, key);
        else
            WriteLine(fmt::format("Unknown factor '{}' skipped.", key));
    }
    // Done after the loop, so the order of the two keys in the section does not matter. Damage 1.5
    // with an offset of 0.25 gives 1.25; an offset alone is taken off 1, so 0.25 gives 0.75.
    if (offset.has_value()) values[3] = values[3].value_or(1.0f) - *offset;
    std::vector<TextEntry> fields;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!values[i].has_value()) continue;
        // The fourth factor adds to a base, the others scale it.
        const float neutral = i == 4 ? 0.0f : 1.0f;
        // Neutral values are not written; when there is nothing else, no component is merged at
        // all.
        if (*values[i] != neutral) fields.push_back(Field(FactorFields[i], FloatText(*values[i])));
    }
    if (!fields.empty()) MergeIntoRules(map, {ComponentEntry(WorldEntry, FactorComponent, std::move(fields))});
}

void LegacyMapImporter::ConvertTypeFactorSections(GridMap& map, const Common::IniFile& ini) {
    std::vector<TextEntry> sections;
    for (const std::string& name : LegacyOverlayTables::Get().TypeFactorSections) {
        std::vector<TextEntry> fields;
        for (const auto& [key, value] : ini.GetSection(name, true)) {
            if (key == LengthKey) {
                // Widened before the multiplication so that the range check sees the true product:
                // 600000000 * 4 is 2400000000, more than 32 bits hold.
                const int64_t length = int64_t{Common::MapImportSupport::ParseNumber<int32_t>(value, key)} * 4;
                if (length < std::numeric_limits<int32_t>::min() || length > std::numeric_limits<int32_t>::max())
                    throw InvalidDataError(
                        fmt::format("The {} {} of {} does not fit a world length.", key, value, name));
                fields.push_back(Field(LengthField, WorldLength(static_cast<int32_t>(length)).ToString()));
                continue;
            }
            const auto* known = std::find(std::begin(TypeFactorKeys), std::end(TypeFactorKeys), key);
            // Other keys are passed over without a line, unlike in the world factors.
            if (known == std::end(TypeFactorKeys)) continue;
            std::string decimal(value);
            // A decimal comma is accepted here: "0,75" becomes "0.75". A factor of 1 is written
            // too, as there is no neutral check.
            std::replace(decimal.begin(), decimal.end(), ',', '.');
            fields.push_back(Field(TypeFactorFields[static_cast<size_t>(known - std::begin(TypeFactorKeys))],
                                   FloatText(ParseFloat(decimal, key))));
        }
        if (!fields.empty()) sections.push_back(ComponentEntry(name, TypeFactorComponent, std::move(fields)));
    }
    MergeIntoRules(map, sections);
}

const LegacyMapImporter::RenameTable& LegacyMapImporter::EntityTypeRenames() const {
    // The result is a reference, so the empty table must outlive the call.
    static const RenameTable none;
    return none;
}
const LegacyMapImporter::RenameTable& LegacyMapImporter::TerrainObjectRenames() const {
    return LegacyOverlayTables::Get().TerrainRenames;
}
const LegacyMapImporter::ResourceTable& LegacyMapImporter::ResourceOverlayTypes() const {
    return LegacyOverlayTables::Get().Resources;
}
const std::map<uint8_t, int32_t>& LegacyMapImporter::OverlayDamageStates() const {
    return LegacyOverlayTables::Get().DamageValues;
}
const std::map<uint8_t, LegacyMapImporter::Footprint>& LegacyMapImporter::OverlayFootprints() const {
    return LegacyOverlayTables::Get().Footprints;
}
const std::map<uint8_t, std::string>& LegacyMapImporter::OverlayEntityNames() const {
    return LegacyOverlayTables::Get().Names;
}

} // namespace Veltor::Yarv2
