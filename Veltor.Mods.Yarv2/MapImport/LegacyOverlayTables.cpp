/*
 * Builds the overlay and rules tables that the map importer reads, from two sources: number ranges
 * fixed in the code and a data-tree text embedded below. Get parses that text once and shares the
 * result; Parse does the work and takes other text of the same form. The fixed groups decide which
 * ids a name covers, so the text names just the first id of a group and Parse spreads the name
 * over the rest. A bad id or a missing table ends the parse with an error, so no partly filled
 * tables get out.
 */
#include "Veltor.Mods.Yarv2/MapImport/LegacyOverlayTables.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include <fmt/format.h>

#include <initializer_list>
#include <set>
#include <utility>

namespace Veltor::Yarv2 {

namespace LegacyOverlayTablesDetail {

using Footprint = Common::IsoMapImporter::Footprint;

// The ids of each group, under the first; an id alone is a group of one.
std::map<uint8_t, std::vector<uint8_t>> Groups() {
    std::map<uint8_t, std::vector<uint8_t>> groups;
    // Makes each id from first to last a group of its own, so each needs its own name line:
    // single(24, 26) gives three groups.
    const auto single = [&](int32_t first, int32_t last) {
        for (int32_t id = first; id <= last; ++id) groups[static_cast<uint8_t>(id)] = {static_cast<uint8_t>(id)};
    };
    // Makes one group headed by first: run(74, 82) puts 74 to 82 under 74, so the name given for
    // 74 goes to all nine.
    const auto run = [&](int32_t first, int32_t last) {
        std::vector<uint8_t>& ids = groups[static_cast<uint8_t>(first)];
        for (int32_t id = first; id <= last; ++id) ids.push_back(static_cast<uint8_t>(id));
    };
    single(1, 1);
    single(3, 3);
    single(24, 26);
    single(39, 58);
    run(74, 82);
    run(83, 91);
    // These ids are not one unbroken range, so they are written out. Keep an id out of a second
    // group: in Parse the later name would replace the earlier one without an error.
    groups[92] = {92, 93, 122};
    groups[94] = {94, 95, 123};
    groups[96] = {96, 97, 124};
    groups[98] = {98, 99, 125};
    single(100, 101);
    single(168, 177);
    groups[179] = {179, 242};
    single(203, 204);
    run(205, 213);
    run(214, 222);
    groups[223] = {223, 224, 233};
    groups[225] = {225, 226, 234};
    groups[227] = {227, 228, 235};
    groups[229] = {229, 230, 236};
    single(231, 232);
    single(240, 241);
    return groups;
}

void AddRange(std::map<uint8_t, Footprint>& table, std::initializer_list<std::pair<int32_t, int32_t>> ranges,
              Footprint footprint) {
    for (const auto& [first, last] : ranges)
        for (int32_t id = first; id <= last; ++id) table[static_cast<uint8_t>(id)] = footprint;
}

void AddDamage(std::map<uint8_t, int32_t>& table, std::initializer_list<std::pair<int32_t, int32_t>> ranges,
               int32_t value) {
    for (const auto& [first, last] : ranges)
        for (int32_t id = first; id <= last; ++id) table[static_cast<uint8_t>(id)] = value;
}

// Gives the first entry with the key. The reference points into entries, which must outlive its
// use; Parse keeps its list to the end.
const TextEntry& RequireTable(const std::vector<TextEntry>& entries, std::string_view key, std::string_view source) {
    for (const TextEntry& entry : entries)
        if (entry.Key().View() == key) return entry;
    throw ContentError(fmt::format("{}: the table {} is missing.", source, key));
}

uint8_t OverlayId(std::string_view text, std::string_view source) {
    // Parsed as 32 bits and checked before the cast, which would turn 300 into 44. 254 passes and
    // 255 does not. Resource kinds go through here too.
    const std::optional<int32_t> id = Common::MapImportSupport::TryParseNumber<int32_t>(text);
    if (!id.has_value() || *id < 0 || *id > 254)
        throw ContentError(fmt::format("{}: '{}' is no overlay id from 0 to 254.", source, text));
    return static_cast<uint8_t>(*id);
}

// The indentation is data: it makes the lines below a table name its children, which Parse walks.
// Each key under OverlayNames must head a group in Groups, so a new id here needs a group there
// first.
constexpr std::string_view Text = R"TABLE(# The legacy overlays and rules sections of the second game's maps, as
# the map importer reads them. The names are entity types of the rules
# that imported maps are played with; ids of one group share the name
# given under its first id.
OverlayNames:
	1: overlay-001
	3: overlay-003
	24: overlay-024
	25: overlay-025
	26: overlay-026
	39: overlay-039
	40: overlay-040
	41: overlay-041
	42: overlay-042
	43: overlay-043
	44: overlay-044
	45: overlay-045
	46: overlay-046
	47: overlay-047
	48: overlay-048
	49: overlay-049
	50: overlay-050
	51: overlay-051
	52: overlay-052
	53: overlay-053
	54: overlay-054
	55: overlay-055
	56: overlay-056
	57: overlay-057
	58: overlay-058
	74: bridge-y
	83: bridge-x
	92: bridge-ramp-y-north
	94: bridge-ramp-y-south
	96: bridge-ramp-x-west
	98: bridge-ramp-x-east
	100: overlay-100
	101: overlay-101
	168: overlay-168
	169: overlay-169
	170: overlay-170
	171: overlay-171
	172: overlay-172
	173: overlay-173
	174: overlay-174
	175: overlay-175
	176: overlay-176
	177: overlay-177
	179: crossing
	203: overlay-203
	204: overlay-204
	205: high-bridge-y
	214: high-bridge-x
	223: high-bridge-ramp-y-north
	225: high-bridge-ramp-y-south
	227: high-bridge-ramp-x-west
	229: high-bridge-ramp-x-east
	231: overlay-231
	232: overlay-232
	240: overlay-240
	241: overlay-241
ResourceOverlays:
	1: 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145
	2: 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190
TypeFactorSections:
	InfantryFactors:
	VehicleFactors:
	AircraftFactors:
	ShipFactors:
	BuildingFactors:
	DefenceFactors:
	HarvesterFactors:
	TransportFactors:
	ArtilleryFactors:
	ScoutFactors:
	HeroFactors:
	EngineerFactors:
	MedicFactors:
	SpyFactors:
	DroneFactors:
TerrainRenames:
	deadtree: tree-dead
)TABLE";

} // namespace LegacyOverlayTablesDetail

std::string_view LegacyOverlayTables::DefaultText() { return LegacyOverlayTablesDetail::Text; }

const LegacyOverlayTables& LegacyOverlayTables::Get() {
    // Parsed on the first call, once even if several threads call together; should Parse throw,
    // the next call tries again. The importer's getters return references into this object, so it
    // has to outlive their callers.
    static const LegacyOverlayTables tables = Parse(DefaultText(), "the second game's overlay tables");
    return tables;
}

LegacyOverlayTables LegacyOverlayTables::Parse(std::string_view text, std::string_view sourceName) {
    using namespace LegacyOverlayTablesDetail;
    const std::vector<TextEntry> entries = ParseTextString(text, SharedText(sourceName), true);
    LegacyOverlayTables tables;

    const std::map<uint8_t, std::vector<uint8_t>> groups = Groups();
    // Listed with no name: known, and nothing is made of them.
    tables.Names[167] = "";
    // Neither this id nor 167 is in a group, so no name from the text can replace the empty one.
    tables.Names[178] = "";
    std::set<uint8_t> named;
    for (const TextEntry& entry : RequireTable(entries, "OverlayNames", sourceName).Node().Children()) {
        const uint8_t head = OverlayId(entry.Key().View(), sourceName);
        const auto group = groups.find(head);
        if (group == groups.end())
            throw ContentError(fmt::format("{}: overlay {} heads no group of overlays.", sourceName, head));
        if (!named.insert(head).second)
            throw ContentError(fmt::format("{}: overlay {} is named twice.", sourceName, head));
        // A group whose head the text leaves out gets no entry in Names, and no error.
        for (uint8_t id : group->second) tables.Names[id] = std::string(entry.Node().Value().View());
    }

    AddRange(tables.Footprints,
             {{74, 82}, {92, 95}, {100, 100}, {122, 123}, {205, 213}, {223, 226}, {231, 231}, {233, 234}}, {1, 3});
    AddRange(tables.Footprints,
             {{83, 91}, {96, 99}, {101, 101}, {124, 125}, {214, 222}, {227, 230}, {232, 232}, {235, 236}}, {3, 1});
    // The order matters: each id with a footprint starts at 1, and the two calls below then raise
    // some of them. Of the run 74 to 82, 74 to 77 stay at 1, 78 to 80 end at 8, and 81 and 82 at
    // 16.
    for (const auto& [id, footprint] : tables.Footprints) tables.DamageValues[id] = 1;
    AddDamage(tables.DamageValues,
              {{78, 80},
               {87, 89},
               {93, 93},
               {95, 95},
               {97, 97},
               {99, 99},
               {209, 211},
               {218, 220},
               {224, 224},
               {226, 226},
               {228, 228},
               {230, 230}},
              8);
    AddDamage(tables.DamageValues, {{81, 82}, {90, 91}, {212, 213}, {221, 222}}, 16);

    for (const TextEntry& entry : RequireTable(entries, "ResourceOverlays", sourceName).Node().Children()) {
        const uint8_t kind = OverlayId(entry.Key().View(), sourceName);
        std::vector<uint8_t> ids;
        for (std::string_view part : Common::MapImportSupport::SplitKeepingEmpty(entry.Node().Value().View()))
            ids.push_back(OverlayId(part, sourceName));
        // Kinds are appended in the order of the text; a kind listed twice makes two entries.
        tables.Resources.emplace_back(kind, std::move(ids));
    }
    // Just the keys count here: the importer looks up a map section by each name, in this order.
    for (const TextEntry& entry : RequireTable(entries, "TypeFactorSections", sourceName).Node().Children())
        tables.TypeFactorSections.emplace_back(entry.Key().View());
    for (const TextEntry& entry : RequireTable(entries, "TerrainRenames", sourceName).Node().Children())
        tables.TerrainRenames.emplace(std::string(entry.Key().View()), std::string(entry.Node().Value().View()));
    return tables;
}

} // namespace Veltor::Yarv2
