#pragma once

// The utility sub-command that imports one legacy isometric map file of the
// first game into an engine map package in the current directory. It keeps
// the importer's border and bounds trim and supplies the first game's
// overlay, rename, light-source and owner tables.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

class TeskIsoMapImportCommand final : public Common::UtilityCommand, public Common::IsoMapImporter {
public:
    static constexpr std::string_view CommandName = "--import-legacy-iso-map";
    // The entity of this overlay stands one cell further in both directions.
    static constexpr std::string_view ShiftedOverlayName = "track-end";
    // The overlay type that both the resource table and HandleOverlay know.
    static constexpr uint8_t ResourceOverlayType = 126;

    TeskIsoMapImportCommand();

    std::string_view Name() const override { return CommandName; }
    // The command's name and the map file name.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;

    bool TryCreateOverlayEntity(PackedCell cell, std::span<const uint8_t> types,
                                const CellValueGrid<int32_t>& indexGrid, uint8_t type,
                                std::unique_ptr<EntityInitValues>& definition) override;
    // Type 126 only: data outside 48..60 is claimed without a resource, 52
    // is density 1 of resource 3, other data density 2. With the tables
    // here the resource table decides type 126 first.
    bool HandleOverlay(GridMap& map, PackedCell cell, std::span<const uint8_t> data,
                       const CellValueGrid<int32_t>& indexGrid, uint8_t type) override;

    std::span<const std::string> AlternativeOwnerNames() const override { return AlternativeOwnerList; }
    std::span<const std::string> LightSourceTypes() const override { return LightSourceTypeList; }
    const RenameTable& EntityTypeRenames() const override { return EntityRenameTable; }
    const ResourceTable& ResourceOverlayTypes() const override { return ResourceOverlayTable; }
    const std::map<uint8_t, int32_t>& OverlayDamageStates() const override { return OverlayDamageTable; }
    const std::map<uint8_t, Footprint>& OverlayFootprints() const override { return OverlayFootprintTable; }
    const std::map<uint8_t, std::string>& OverlayEntityNames() const override { return OverlayNameTable; }

    std::map<uint8_t, std::string> OverlayNameTable;
    std::map<uint8_t, Footprint> OverlayFootprintTable;
    std::map<uint8_t, int32_t> OverlayDamageTable;
    ResourceTable ResourceOverlayTable;
    RenameTable EntityRenameTable;
    std::array<std::string, 15> LightSourceTypeList;
    std::array<std::string, 4> AlternativeOwnerList;
};

} // namespace Veltor::Tesk
