#pragma once

// What the second game's map importer knows of legacy overlays and rules
// sections, built once on first use: the entity type of each overlay id
// (ids of one group share a name), the footprints and damage values of the
// bridge pieces, the overlay ids that are resources, the sections of
// per-type factors and the one renamed terrain type. Which ids form a group,
// the footprints and the damage values are fixed here; the names, the
// resource ids and the section names are our own, read from the data-tree
// table this module carries.

#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

struct LegacyOverlayTables {
    // Overlay id -> entity type; an empty name marks an id that makes
    // nothing.
    std::map<uint8_t, std::string> Names;
    std::map<uint8_t, Common::IsoMapImporter::Footprint> Footprints;
    // 1, 8 or 16.
    std::map<uint8_t, int32_t> DamageValues;
    // Resource kind 1, then 2, with their overlay ids.
    Common::IsoMapImporter::ResourceTable Resources;
    std::vector<std::string> TypeFactorSections;
    Common::IsoMapImporter::RenameTable TerrainRenames;

    // The module's tables.
    static const LegacyOverlayTables& Get();
    // Tables from a data-tree text of the module's form: OverlayNames (a
    // name under the first id of each group), ResourceOverlays (kind: ids),
    // TypeFactorSections (one name a line) and TerrainRenames (legacy:
    // new). ContentError naming the entry for an id that heads no group, a
    // group named twice, a number out of range or a missing table.
    static LegacyOverlayTables Parse(std::string_view text, std::string_view sourceName);
    // The module's table text.
    static std::string_view DefaultText();
};

} // namespace Veltor::Yarv2
