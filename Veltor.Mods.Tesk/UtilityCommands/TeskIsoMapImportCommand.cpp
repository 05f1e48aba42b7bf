/*
 * Fills, once in the constructor, the lookup tables that the shared isometric importer reads
 * through the getters, and adjusts two of its overlay steps. Names, footprints, damage and
 * resources are held in separate tables keyed or listed by the same overlay type byte, so a change
 * to one type's meaning usually touches several of them. Run hands the whole import to the
 * importer base. TryCreateOverlayEntity lets the base build an entity first and replaces it for
 * one name, while HandleOverlay deals with a single type by itself.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/TeskIsoMapImportCommand.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

namespace TeskIsoMapImportCommandDetail {

// Both ends are included, and a later call replaces the name an earlier one gave to the same type.
// The counter is wider than the key, so a range ending at 255 would still stop.
void NameOverlays(std::map<uint8_t, std::string>& table, int32_t first, int32_t last, std::string_view name) {
    for (int32_t type = first; type <= last; ++type) table[static_cast<uint8_t>(type)] = std::string(name);
}

// The suffix is the overlay type itself and not its position in the range: 39 with "street-prop-"
// becomes "street-prop-39".
void NumberOverlays(std::map<uint8_t, std::string>& table, int32_t first, int32_t last, std::string_view stem) {
    for (int32_t type = first; type <= last; ++type)
        table[static_cast<uint8_t>(type)] = fmt::format("{}{}", stem, type);
}

template <class T>
void FillOverlays(std::map<uint8_t, T>& table, int32_t first, int32_t last, const T& value) {
    for (int32_t type = first; type <= last; ++type) table[static_cast<uint8_t>(type)] = value;
}

// Types keep the order of the ranges, and overlapping ranges would list a type twice. {{127, 166},
// {180, 191}} gives 40 + 12 = 52 types.
std::vector<uint8_t> OverlayRange(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    std::vector<uint8_t> types;
    for (const auto& [first, last] : ranges)
        for (int32_t type = first; type <= last; ++type) types.push_back(static_cast<uint8_t>(type));
    return types;
}

} // namespace TeskIsoMapImportCommandDetail

using namespace TeskIsoMapImportCommandDetail;

TeskIsoMapImportCommand::TeskIsoMapImportCommand() {
    NameOverlays(OverlayNameTable, 0, 1, "sandbag-wall");
    NameOverlays(OverlayNameTable, 2, 3, "chain-fence");
    NameOverlays(OverlayNameTable, 24, 24, "concrete-wall");
    NameOverlays(OverlayNameTable, 25, 25, "stone-wall");
    NameOverlays(OverlayNameTable, 26, 26, "barrel-stack");
    NumberOverlays(OverlayNameTable, 39, 73, "street-prop-");
    NameOverlays(OverlayNameTable, 74, 82, "long-bridge-a");
    NameOverlays(OverlayNameTable, 83, 91, "long-bridge-b");
    NameOverlays(OverlayNameTable, 92, 93, "short-bridge-a");
    NameOverlays(OverlayNameTable, 94, 95, "short-bridge-b");
    NameOverlays(OverlayNameTable, 96, 97, "short-bridge-c");
    NameOverlays(OverlayNameTable, 98, 99, "short-bridge-d");
    NameOverlays(OverlayNameTable, 100, 100, "bridge-ramp-a");
    NameOverlays(OverlayNameTable, 101, 101, "bridge-ramp-b");
    // Types 122 to 125 reuse the names of the short bridges, so several types lead to one entity
    // name; only the damage table tells 92, 93 and 122 apart.
    NameOverlays(OverlayNameTable, 122, 122, "short-bridge-a");
    NameOverlays(OverlayNameTable, 123, 123, "short-bridge-b");
    NameOverlays(OverlayNameTable, 124, 124, "short-bridge-c");
    NameOverlays(OverlayNameTable, 125, 125, "short-bridge-d");
    NameOverlays(OverlayNameTable, 27, 27, "fence-gate");
    // This must stay the constant that TryCreateOverlayEntity compares with, or the one-cell shift
    // stops applying.
    NameOverlays(OverlayNameTable, 167, 167, ShiftedOverlayName);
    NumberOverlays(OverlayNameTable, 168, 177, "track-piece-");
    NameOverlays(OverlayNameTable, 178, 178, "");
    NameOverlays(OverlayNameTable, 179, 179, "crater-field");

    // The a and b variants of the long bridge have the two footprint values swapped, and so do the
    // two ramps; for the short bridges a and b share one value and c and d the other.
    FillOverlays(OverlayFootprintTable, 74, 82, Footprint{1, 3});
    FillOverlays(OverlayFootprintTable, 83, 91, Footprint{3, 1});
    FillOverlays(OverlayFootprintTable, 92, 95, Footprint{1, 3});
    FillOverlays(OverlayFootprintTable, 96, 99, Footprint{3, 1});
    FillOverlays(OverlayFootprintTable, 100, 100, Footprint{1, 3});
    FillOverlays(OverlayFootprintTable, 101, 101, Footprint{3, 1});
    FillOverlays(OverlayFootprintTable, 122, 123, Footprint{1, 3});
    FillOverlays(OverlayFootprintTable, 124, 125, Footprint{3, 1});

    // The second long bridge repeats the split of the first nine types later: 74 to 77 and 83 to
    // 86 get 1, 78 to 80 and 87 to 89 get 8, the last two of each get 16.
    FillOverlays(OverlayDamageTable, 74, 77, 1);
    FillOverlays(OverlayDamageTable, 78, 80, 8);
    FillOverlays(OverlayDamageTable, 81, 82, 16);
    FillOverlays(OverlayDamageTable, 83, 86, 1);
    FillOverlays(OverlayDamageTable, 87, 89, 8);
    FillOverlays(OverlayDamageTable, 90, 91, 16);
    // Each short bridge name covers an even and an odd type, and the parity picks the state: 92
    // gets 1, 93 gets 8.
    for (int32_t type = 92; type <= 99; ++type) OverlayDamageTable[static_cast<uint8_t>(type)] = type % 2 == 0 ? 1 : 8;
    FillOverlays(OverlayDamageTable, 122, 125, 1);
    FillOverlays(OverlayDamageTable, 100, 101, 1);

    // The resource ranges leave out the types named above: 122 to 125 fall between the first two
    // resources, 167 to 179 inside the gap of the second.
    ResourceOverlayTable.emplace_back(1, OverlayRange({{102, 121}}));
    ResourceOverlayTable.emplace_back(2, OverlayRange({{127, 166}, {180, 191}}));
    ResourceOverlayTable.emplace_back(3, std::vector<uint8_t>{ResourceOverlayType});

    EntityRenameTable = {{"legacy-gate-a", "gate-a"},
                         {"legacy-gate-b", "gate-b"},
                         {"legacy-tower-a", "tower-a"},
                         {"legacy-tower-b", "tower-b"}};
    for (std::size_t i = 0; i < LightSourceTypeList.size(); ++i)
        LightSourceTypeList[i] = fmt::format("street-lamp-{}", i + 1);
    AlternativeOwnerList = {"Civilians", "Wildlife", "Special", "Unaligned"};
}

// Extra arguments are accepted; only too few are refused.
bool TeskIsoMapImportCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() >= 2;
}

// The qualified name matters: a plain Run would find this override and call itself without end.
int TeskIsoMapImportCommand::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    return Common::IsoMapImporter::Run(context, arguments);
}

// A false from the base is passed on, and so is a true without a definition. For the shifted name
// the base's definition is discarded and built anew, so an overlay at cell (10, 20) is placed at
// (11, 21).
bool TeskIsoMapImportCommand::TryCreateOverlayEntity(PackedCell cell, std::span<const uint8_t> types,
                                                     const CellValueGrid<int32_t>& indexGrid, uint8_t type,
                                                     std::unique_ptr<EntityInitValues>& definition) {
    if (!Common::IsoMapImporter::TryCreateOverlayEntity(cell, types, indexGrid, type, definition)) return false;
    if (definition == nullptr || definition->TypeName != ShiftedOverlayName) return true;
    definition = std::make_unique<EntityInitValues>(std::string(ShiftedOverlayName));
    definition->Add(std::make_shared<Common::LocationInit>(cell + CellOffset(1, 1)));
    definition->Add(std::make_shared<OwnerInit>(std::string(DefaultOwner)));
    // The new definition has nothing of the old one, so the damage step has to be repeated here.
    AddOverlayDamage(type, *definition);
    return true;
}

bool TeskIsoMapImportCommand::HandleOverlay(GridMap& map, PackedCell cell, std::span<const uint8_t> data,
                                            const CellValueGrid<int32_t>& indexGrid, uint8_t type) {
    if (type != ResourceOverlayType) return false;
    const int32_t index = indexGrid[cell];
    // The type is claimed even when the cell has no data byte: index -1, or index 5 with five
    // bytes, returns true and leaves the resource layer alone.
    if (index < 0 || static_cast<std::size_t>(index) >= data.size()) return true;
    const uint8_t d = data[index];
    if (d < 48 || d > 60) return true;
    map.Resources().Set(cell, CellResource(3, d == 52 ? 1 : 2));
    return true;
}

} // namespace Veltor::Tesk
