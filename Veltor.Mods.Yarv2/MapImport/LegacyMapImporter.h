#pragma once

// The second game's legacy isometric maps: the shared importer's steps with
// this game's frame and rules sections. The map is exactly the legacy size
// (W columns, 2 x H rows, no border), its bounds come straight from the
// visible area, waypoints 0 to 7 are the start locations, and two kinds of
// numeric sections become entries of the map's rules: the world factors and
// the per-type factor sections. The overlay, resource and rename tables are
// LegacyOverlayTables'.

#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class LegacyMapImporter : public Common::IsoMapImporter {
public:
    static constexpr std::string_view FactorSection = "WorldFactors";
    // K0 to K4, written under FactorFields; K5 is taken off K3.
    static constexpr std::string_view FactorKeys[5] = {"Speed", "BuildSpeed", "Income", "Damage", "Veterancy"};
    static constexpr std::string_view FactorOffsetKey = "DamageOffset";
    static constexpr std::string_view FactorFields[5] = {"SpeedFactor", "BuildFactor", "IncomeFactor", "DamageFactor",
                                                         "VeterancyBonus"};
    static constexpr std::string_view FactorComponent = "GameFactors";
    // Per-type factor sections: the length key and K6 to K9, written under
    // the fields of K3, K0, K1 and K2.
    static constexpr std::string_view LengthKey = "Range";
    static constexpr std::string_view LengthField = "Range";
    static constexpr std::string_view TypeFactorKeys[4] = {"Armor", "Speed", "Cost", "BuildTime"};
    static constexpr std::string_view TypeFactorFields[4] = {"DamageFactor", "SpeedFactor", "BuildFactor",
                                                             "IncomeFactor"};
    static constexpr std::string_view TypeFactorComponent = "Factors";

    LegacyMapImporter() = default;

    // X l0, Y l1, width l2, height 2 x (l1 + l3) of the visible area.
    // IndexOutOfRangeError for fewer than four numbers; InvalidDataError for
    // an empty area or one outside 32 bits.
    void SetMapBounds(GridMap& map, std::span<const int32_t> localSize) override;
    void ImportRulesSections(GridMap& map, const Common::IniFile& ini) override;
    bool IsSpawnPointNumber(int32_t number) const override { return number >= 0 && number <= 7; }

    // The world factor section (required): InvalidOperationError when it is
    // missing, FormatError for a value that is no number.
    void ConvertFactorSection(GridMap& map, const Common::IniFile& ini);
    // Each type factor section present: FormatError for a value that is no
    // number, InvalidDataError for a length that does not fit.
    void ConvertTypeFactorSections(GridMap& map, const Common::IniFile& ini);

    std::span<const std::string> AlternativeOwnerNames() const override { return {}; }
    std::span<const std::string> LightSourceTypes() const override { return {}; }
    const RenameTable& EntityTypeRenames() const override;
    const RenameTable& TerrainObjectRenames() const override;
    const ResourceTable& ResourceOverlayTypes() const override;
    const std::map<uint8_t, int32_t>& OverlayDamageStates() const override;
    const std::map<uint8_t, Footprint>& OverlayFootprints() const override;
    const std::map<uint8_t, std::string>& OverlayEntityNames() const override;
    Border MapBorder() const override { return {}; }
};

} // namespace Veltor::Yarv2
