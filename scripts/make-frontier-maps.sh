#!/usr/bin/env bash
# Turns the fields of the frontier package's maps (duel, triad) into crystal,
# the linked resource of its rules (resource kind 2): every cell that holds
# a resource holds crystal, its heart (density 10 and more) at the full
# density of 12, its rim as it was. It also stands a crystal spire, the
# host the crystal grows from and joins up to, at the middle of each field
# and gives the map's entities afterwards (the starts first). The rest of
# each map (terrain, starts, players) stays as it is; running it again
# changes nothing. Run after a default build (make build-default).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/map-tool.sh
build_map_tool make-frontier-maps <<'CPP'
#include "map-tool-prelude.h"

#include <vector>

constexpr uint8_t Crystal = 2;
constexpr uint8_t FullDensity = 12;
constexpr std::string_view SpireType = "crystal-spire";

struct Field {
    int SumX = 0, SumY = 0, Count = 0;
};

// The fields as groups of resource cells joined side to side, in the order
// of their first cell.
std::vector<std::vector<MapCoord>> FieldsOf(const GridMap& map) {
    const int w = map.Size().X, h = map.Size().Y;
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<std::vector<MapCoord>> fields;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || map.Resources()[MapCoord(x, y)].Kind == 0) continue;
            std::vector<MapCoord> cells{MapCoord(x, y)};
            seen[y * w + x] = 1;
            for (std::size_t i = 0; i < cells.size(); ++i)
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cells[i].U + dx, ny = cells[i].V + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx]) continue;
                    if (map.Resources()[MapCoord(nx, ny)].Kind == 0) continue;
                    seen[ny * w + nx] = 1;
                    cells.emplace_back(nx, ny);
                }
            fields.push_back(std::move(cells));
        }
    return fields;
}

void Convert(const std::string& dir) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = GridMap::Load(content, std::make_shared<FolderPackage>(dir));
    std::string entities;
    for (const TextEntry& entry : map->EntityEntries.Entries()) {
        if (entry.Node().Value().View() == SpireType) continue;
        entities += std::string(entry.Key().View()) + ": " + std::string(entry.Node().Value().View()) + "\n";
        for (const TextEntry& field : entry.Node().Children())
            entities += "\t" + std::string(field.Key().View()) + ": " + std::string(field.Node().Value().View()) + "\n";
    }
    int spires = 0;
    for (const std::vector<MapCoord>& cells : FieldsOf(*map)) {
        Field sum;
        for (MapCoord c : cells) {
            CellResource r = map->Resources()[c];
            map->Resources().Set(c, CellResource(Crystal, r.Density >= 10 ? FullDensity : r.Density));
            sum.SumX += c.U;
            sum.SumY += c.V;
            ++sum.Count;
        }
        // The cell nearest the field's middle: the spire stands on it, so it
        // holds no crystal itself.
        const MapCoord middle(sum.SumX / sum.Count, sum.SumY / sum.Count);
        map->Resources().Set(middle, CellResource());
        entities += "Spire" + std::to_string(spires++) + ": " + std::string(SpireType) + "\n\tOwner: Neutral\n" +
                    "\tLocation: " + std::to_string(middle.U) + "," + std::to_string(middle.V) + "\n";
    }
    map->EntityEntries = EntriesOf(entities, "entities");
    map->Save(std::make_shared<FolderPackage>(dir));
}

int main(int, char** argv) {
    const std::string root = argv[1];
    for (const char* name : {"duel", "triad"}) Convert(root + "/" + name);
    return 0;
}
CPP
build/tools/make-frontier-maps content/frontier/maps
ls -l content/frontier/maps/duel content/frontier/maps/triad
