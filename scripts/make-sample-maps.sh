#!/usr/bin/env bash
# Writes the sample package's maps, each saved by GridMap::Save with its
# text part, binary cell data and preview image (it overwrites their
# files). Run after a default build (make build-default).
#
# - maps/shell: a blank 16 x 16 map of grass (tile 1 of the sample's tile
#   set, which the tests' tile set shares as its default tile). It has no
#   players, so its rules leave out the world's match set-up.
# - maps/duel: a 48 x 48 map of grass for two players, with a start point
#   in each of two opposite corners, ore fields near each start and in the
#   middle, and a band of sand (tile 2) across the map between the starts.
# - maps/triad: a 48 x 48 map of grass for three players, the lobby's
#   skirmish against two computer players: starts in two corners and at the
#   middle of the far side, an ore field by each and one in the middle.
# - maps/wheel: a 130 x 130 map (128 x 128 cells inside its bounds) for
#   eight players, the large match: starts around a ring like the rim of a
#   wheel, two ore fields by each, a ring of fields between neighbours and
#   a large one at the hub, with spokes of sand from the hub between the
#   starts.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/map-tool.sh
build_map_tool make-sample-maps <<'CPP'
#include "map-tool-prelude.h"

void Shell(const std::string& dir) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(content, content.tileSet, 16, 16);
    map->SetBounds(MapCoord(1, 1), MapCoord(14, 14));
    map->TileSetId = "sample";
    map->Title = "Shell";
    map->SecondaryText = "The Veltor developers";
    map->HeaderText = "A blank sample map";
    // Behind the menus only (visibility 2), not in the lobby.
    map->HeaderNumber = 2;
    map->SectionNode1 = ShellRules();
    map->Save(std::make_shared<FolderPackage>(dir));
}

void Duel(const std::string& dir) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(content, content.tileSet, 48, 48);
    map->SetBounds(MapCoord(1, 1), MapCoord(46, 46));
    map->TileSetId = "sample";
    map->Title = "Duel";
    map->SecondaryText = "The Veltor developers";
    map->HeaderText = "Two players in opposite corners";
    map->Tags = {"Conquest"};
    // In the lobby (visibility 1), not behind the menus.
    map->HeaderNumber = 1;
    // The world's owner, which takes no part in the fighting, and two seats
    // for players or computer players.
    map->FirstEntryList = EntriesOf("PlayerReference@Neutral:\n\tName: Neutral\n\tOwnsWorld: true\n"
                                    "\tNonCombatant: true\n"
                                    "\tFaction: Random\n"
                                    "PlayerReference@Multi0:\n\tName: Multi0\n\tPlayable: true\n\tFaction: Random\n"
                                    "\tEnemies: Multi1\n"
                                    "PlayerReference@Multi1:\n\tName: Multi1\n\tPlayable: true\n\tFaction: Random\n"
                                    "\tEnemies: Multi0\n",
                                    "players");
    map->EntityEntries = EntriesOf("Start0: spawn\n\tOwner: Neutral\n\tLocation: 7,7\n"
                                   "Start1: spawn\n\tOwner: Neutral\n\tLocation: 40,40\n",
                                   "entities");
    // Sand across the middle, from corner to corner between the starts.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if (std::abs(x + y - 47) <= 1 + (x * 7 + y * 3) % 3) map->Tiles().Set(MapCoord(x, y), TerrainTileRef(2, 0));
    OreField(*map, 15, 6, 2);
    OreField(*map, 32, 41, 2);
    OreField(*map, 6, 16, 2);
    OreField(*map, 41, 31, 2);
    OreField(*map, 24, 24, 3);
    map->Save(std::make_shared<FolderPackage>(dir));
}

void Triad(const std::string& dir) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(content, content.tileSet, 48, 48);
    map->SetBounds(MapCoord(1, 1), MapCoord(46, 46));
    map->TileSetId = "sample";
    map->Title = "Triad";
    map->SecondaryText = "The Veltor developers";
    map->HeaderText = "Three players, each against the others";
    map->Tags = {"Conquest"};
    map->HeaderNumber = 1;
    map->FirstEntryList = EntriesOf("PlayerReference@Neutral:\n\tName: Neutral\n\tOwnsWorld: true\n"
                                    "\tNonCombatant: true\n"
                                    "\tFaction: Random\n"
                                    "PlayerReference@Multi0:\n\tName: Multi0\n\tPlayable: true\n\tFaction: Random\n"
                                    "\tEnemies: Multi1, Multi2\n"
                                    "PlayerReference@Multi1:\n\tName: Multi1\n\tPlayable: true\n\tFaction: Random\n"
                                    "\tEnemies: Multi0, Multi2\n"
                                    "PlayerReference@Multi2:\n\tName: Multi2\n\tPlayable: true\n\tFaction: Random\n"
                                    "\tEnemies: Multi0, Multi1\n",
                                    "players");
    map->EntityEntries = EntriesOf("Start0: spawn\n\tOwner: Neutral\n\tLocation: 7,7\n"
                                   "Start1: spawn\n\tOwner: Neutral\n\tLocation: 40,7\n"
                                   "Start2: spawn\n\tOwner: Neutral\n\tLocation: 24,40\n",
                                   "entities");
    // Sand from the middle towards each side between the starts.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if ((std::abs(x - 24) <= 1 && y < 24) || (y >= 24 && std::abs(y - 24 - (x - 24) / 2) <= 1 && x > 30) ||
                (y >= 24 && std::abs(y - 24 + (x - 24) / 2) <= 1 && x < 18))
                map->Tiles().Set(MapCoord(x, y), TerrainTileRef(2, 0));
    OreField(*map, 14, 8, 2);
    OreField(*map, 33, 8, 2);
    OreField(*map, 30, 40, 2);
    OreField(*map, 24, 24, 3);
    map->Save(std::make_shared<FolderPackage>(dir));
}

void Wheel(const std::string& dir) {
    constexpr int Size = 130;
    constexpr int Seats = 8;
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(content, content.tileSet, Size, Size);
    map->SetBounds(MapCoord(1, 1), MapCoord(Size - 2, Size - 2));
    map->TileSetId = "sample";
    map->Title = "Wheel";
    map->SecondaryText = "The Veltor developers";
    map->HeaderText = "Eight players around a ring";
    map->Tags = {"Conquest"};
    map->HeaderNumber = 1;
    std::string players = "PlayerReference@Neutral:\n\tName: Neutral\n\tOwnsWorld: true\n\tNonCombatant: true\n"
                          "\tFaction: Random\n";
    for (int i = 0; i < Seats; ++i) {
        std::string enemies;
        for (int j = 0; j < Seats; ++j)
            if (j != i) enemies += (enemies.empty() ? "Multi" : ", Multi") + std::to_string(j);
        players += "PlayerReference@Multi" + std::to_string(i) + ":\n\tName: Multi" + std::to_string(i) +
                   "\n\tPlayable: true\n\tFaction: Random\n\tEnemies: " + enemies + "\n";
    }
    map->FirstEntryList = EntriesOf(players, "players");
    // The starts clockwise from the top left corner: corners and the middles
    // of the sides, each about 48 cells from its neighbours.
    constexpr int Hub = Size / 2 - 1;
    const int starts[Seats][2] = {{17, 17}, {Hub, 11}, {Size - 19, 17}, {Size - 13, Hub},
                                  {Size - 19, Size - 19}, {Hub, Size - 13}, {17, Size - 19}, {11, Hub}};
    std::string entities;
    for (int i = 0; i < Seats; ++i)
        entities += "Start" + std::to_string(i) + ": spawn\n\tOwner: Neutral\n\tLocation: " +
                    std::to_string(starts[i][0]) + "," + std::to_string(starts[i][1]) + "\n";
    map->EntityEntries = EntriesOf(entities, "entities");
    // Sand along the spokes from the hub, each half-way between two starts,
    // stopping short of the rim.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const int dx = x - Hub;
            const int dy = y - Hub;
            const int r2 = dx * dx + dy * dy;
            if (r2 < 8 * 8 || r2 > 54 * 54) continue;
            const int ax = std::abs(dx);
            const int ay = std::abs(dy);
            // The spokes lie at 22.5 degrees off the axes: |y| = 0.414 |x| and
            // the mirrored lines, widened with a little noise.
            const int width = 2 + (x * 7 + y * 3) % 2;
            if (std::abs(ay * 1000 - ax * 414) <= width * 1082 || std::abs(ax * 1000 - ay * 414) <= width * 1082)
                map->Tiles().Set(MapCoord(x, y), TerrainTileRef(2, 0));
        }
    // Two fields by each start, towards the hub and to its side, and one
    // between each pair of neighbours.
    for (int i = 0; i < Seats; ++i) {
        const int sx = starts[i][0];
        const int sy = starts[i][1];
        const int tx = sx + (Hub - sx) / 5;
        const int ty = sy + (Hub - sy) / 5;
        OreField(*map, tx + (sy - Hub) / 6, ty - (sx - Hub) / 6, 2);
        OreField(*map, tx - (sy - Hub) / 6, ty + (sx - Hub) / 6, 2);
        const int nx = starts[(i + 1) % Seats][0];
        const int ny = starts[(i + 1) % Seats][1];
        OreField(*map, (sx + nx) / 2 + (Hub - (sx + nx) / 2) / 4, (sy + ny) / 2 + (Hub - (sy + ny) / 2) / 4, 3);
    }
    OreField(*map, Hub, Hub, 5);
    map->Save(std::make_shared<FolderPackage>(dir));
}

int main(int, char** argv) {
    const std::string root = argv[1];
    std::filesystem::remove_all(root + "/shell");
    std::filesystem::remove_all(root + "/duel");
    std::filesystem::remove_all(root + "/triad");
    std::filesystem::remove_all(root + "/wheel");
    Shell(root + "/shell");
    Duel(root + "/duel");
    Triad(root + "/triad");
    Wheel(root + "/wheel");
    return 0;
}
CPP
build/tools/make-sample-maps content/sample/maps
ls -l content/sample/maps/shell content/sample/maps/duel content/sample/maps/triad content/sample/maps/wheel
