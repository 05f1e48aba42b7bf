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

int main(int, char** argv) {
    const std::string root = argv[1];
    std::filesystem::remove_all(root + "/shell");
    std::filesystem::remove_all(root + "/duel");
    std::filesystem::remove_all(root + "/triad");
    Shell(root + "/shell");
    Duel(root + "/duel");
    Triad(root + "/triad");
    return 0;
}
CPP
build/tools/make-sample-maps content/sample/maps
ls -l content/sample/maps/shell content/sample/maps/duel content/sample/maps/triad
