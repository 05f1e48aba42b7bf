#pragma once

// Legacy rectangular map conversions over a copy of the sample package that
// also holds a tile set with an upper-case id, as legacy maps name theirs.
// Map files are written into the work directory (the current one); what is
// written there is loaded back as a map.

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include "Veltor.Game/Content/WritableZipPackage.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk::Testing {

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
