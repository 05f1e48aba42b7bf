#pragma once

// Legacy rectangular map conversions over a copy of the sample package that
// also holds a tile set with an upper-case id, as legacy maps name theirs.
// Map files are written into the work directory (the current one); what is
// written there is loaded back as a map.

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk::Testing {

// A variant (16 x 16 unless told otherwise) whose tiles come from a section of "index=template"
// lines and whose owners are all azure and red.
class SmallConverter final : public TeskLegacyMapConverter {
public:
    explicit SmallConverter(int32_t size = 16) : TeskLegacyMapConverter(size) {}

    std::string_view Name() const override { return "--convert-small-map"; }
    std::string TerrainObjectType(std::string_view legacyValue) override { return AsciiLowerCase(legacyValue); }
    void ImportParticipant(const Common::IniFile& document, const std::string& owner) override {
        AddMapParticipant(owner, "azure", "Red", document, ParticipantNames, MapParticipants);
    }
    void ImportTileData(const Common::IniFile& document, const std::string&) override {
        for (const auto& [key, value] : document.GetSection("Tiles", true)) {
            const auto [column, row] = SplitCellIndex(std::stoi(key), MapSize);
            Map->Tiles().Set(MapCoord(column, row), TerrainTileRef(static_cast<uint16_t>(std::stoi(value)), 0));
        }
    }
    void CheckFormatVersion(int32_t formatVersion) override { Versions.push_back(formatVersion); }

    std::vector<int32_t> Versions;
};

class LegacyMapFixture : public Common::Testing::SampleCommandFixture {
protected:
    static constexpr std::string_view TilesetId = "LEGACYTS";

    LegacyMapFixture() {
        std::string tileset = ::Veltor::Testing::ReadFileText(Package() / "tilesets" / "sample.yaml");
        tileset.replace(tileset.find("TileSetId: sample"), 17, fmt::format("TileSetId: {}", TilesetId));
        ::Veltor::Testing::WriteFileText(Package() / "tilesets" / "legacy.yaml", tileset);
        std::string manifest = ::Veltor::Testing::ReadFileText(Package() / "manifest.yaml");
        const std::string line = "    tilesets/sample.yaml\n";
        manifest.replace(manifest.find(line), line.size(), line + "    tilesets/legacy.yaml\n");
        ::Veltor::Testing::WriteFileText(Package() / "manifest.yaml", manifest);
    }

    static Common::IniFile Ini(std::string_view text) {
        return Common::IniFile(std::make_unique<MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false));
    }

    // Gives the converter a blank map of its size on the legacy tile set,
    // for steps called outside a run.
    void GiveMap(TeskLegacyMapConverter& converter) {
        converter.UseContext(&Utility());
        auto rules = std::dynamic_pointer_cast<const RuleSet>(Content().LazyValueA());
        const std::shared_ptr<const MapTileSet>& tileSet = *rules->TileSets(Content())->Find(std::string(TilesetId));
        converter.Map = GridMap::CreateBlank(Content(), *tileSet, converter.MapSize, converter.MapSize);
    }

    std::filesystem::path WriteMap(std::string_view name, std::string_view text) {
        const std::filesystem::path path = WorkDirectory() / name;
        ::Veltor::Testing::WriteFileText(path, text);
        return path;
    }

    int Convert(TeskLegacyMapConverter& converter, const std::filesystem::path& path) {
        return RunCommand(converter, {std::string(converter.Name()), path.string()});
    }

    std::unique_ptr<GridMap> LoadOutput(const std::string& name) {
        auto package = std::make_shared<WritableZipPackage>(WorkDirectory() / name, false);
        return GridMap::Load(Content(), package);
    }

    // "key=type Init:value ..." for each entity definition.
    static std::vector<std::string> EntityLines(const GridMap& map) {
        std::vector<std::string> lines;
        for (const TextEntry& entry : map.EntityEntries.Entries()) {
            std::string line = fmt::format("{}={}", entry.Key().View(), entry.Node().Value().View());
            for (const TextEntry& init : entry.Node().Children())
                line += fmt::format(" {}:{}", init.Key().View(), init.Node().Value().View());
            lines.push_back(line);
        }
        return lines;
    }

    std::string Cell(int32_t x, int32_t y) const { return PackedCell(x, y, 0).ToString(); }
};

} // namespace Veltor::Tesk::Testing
