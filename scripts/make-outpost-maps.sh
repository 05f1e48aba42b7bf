#!/usr/bin/env bash
# Writes the outpost package's maps, each saved by GridMap::Save with its
# text part, binary cell data and preview image (it overwrites their
# files). Run after a default build (make build-default). The layouts are
# the package's own, not the first sample's; the tile numbers are those of
# the outpost tile set (1 grass, 2 sand).
#
# - maps/shell: a blank 16 x 16 map of grass behind the menus. It has no
#   players, so its rules leave out the world's match set-up.
# - maps/duel: a 48 x 48 map for two players, the starts at the middle of
#   the west and east sides, an ore field by each start, two on the north
#   and south flanks and one in the middle, and a sand ridge (north to
#   south) with two gaps between the starts.
# - maps/triad: a 48 x 48 map for three players: starts at the middle of
#   the north side and in the two southern corners, an ore field by each
#   and one in the middle, sand rings around the middle field.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/map-tool.sh
build_map_tool make-outpost-maps <<'CPP'
#include "map-tool-prelude.h"

constexpr std::string_view Author = "The Veltor developers";
constexpr std::string_view TileSet = "outpost";

// The world's owner, which takes no part in the fighting, and a seat for a
// player or a computer player per start, each the enemy of every other.
std::string PlayersOf(int count) {
    std::string text = "PlayerReference@Neutral:\n\tName: Neutral\n\tOwnsWorld: true\n\tNonCombatant: true\n"
                       "\tFaction: Random\n";
    for (int i = 0; i < count; ++i) {
        text += "PlayerReference@Multi" + std::to_string(i) + ":\n\tName: Multi" + std::to_string(i) +
                "\n\tPlayable: true\n\tFaction: Random\n\tEnemies: ";
        bool first = true;
        for (int j = 0; j < count; ++j) {
            if (j == i) continue;
            text += (first ? "" : ", ") + std::string("Multi") + std::to_string(j);
            first = false;
        }
        text += "\n";
    }
    return text;
}

std::unique_ptr<GridMap> Blank(Testing::TestMapContent& content, int size, std::string_view title,
                               std::string_view description) {
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(content, content.tileSet, size, size);
    map->SetBounds(MapCoord(1, 1), MapCoord(size - 2, size - 2));
    map->TileSetId = std::string(TileSet);
    map->Title = std::string(title);
    map->SecondaryText = std::string(Author);
    map->HeaderText = std::string(description);
    return map;
}

void Shell(const std::string& dir) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = Blank(content, 16, "Outpost Shell", "A blank map behind the outpost menus");
    // Behind the menus only (visibility 2), not in the lobby.
    map->HeaderNumber = 2;
    map->SectionNode1 = ShellRules();
    map->Save(std::make_shared<FolderPackage>(dir));
}

void Sand(GridMap& map, int x, int y) { map.Tiles().Set(MapCoord(x, y), TerrainTileRef(2, 0)); }

void Duel(const std::string& dir) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = Blank(content, 48, "Duel", "Two outposts across a sand ridge");
    map->Tags = {"Conquest"};
    // In the lobby (visibility 1), not behind the menus.
    map->HeaderNumber = 1;
    map->FirstEntryList = EntriesOf(PlayersOf(2), "players");
    map->EntityEntries = EntriesOf("Start0: spawn\n\tOwner: Neutral\n\tLocation: 7,24\n"
                                   "Start1: spawn\n\tOwner: Neutral\n\tLocation: 40,24\n",
                                   "entities");
    // A ridge of sand down the middle, open around the middle field and
    // near the north and south edges.
    for (int y = 2; y < 46; ++y)
        for (int x = 22; x <= 25; ++x) {
            const bool gap = (y >= 19 && y <= 29) || y <= 5 || y >= 42;
            if (!gap && (x == 23 || x == 24 || (x + y) % 3 == 0)) Sand(*map, x, y);
        }
    OreField(*map, 8, 15, 2);
    OreField(*map, 39, 33, 2);
    OreField(*map, 24, 8, 2);
    OreField(*map, 24, 39, 2);
    OreField(*map, 24, 24, 3);
    map->Save(std::make_shared<FolderPackage>(dir));
}

void Triad(const std::string& dir) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = Blank(content, 48, "Triad", "Three outposts around a ringed ore field");
    map->Tags = {"Conquest"};
    map->HeaderNumber = 1;
    map->FirstEntryList = EntriesOf(PlayersOf(3), "players");
    map->EntityEntries = EntriesOf("Start0: spawn\n\tOwner: Neutral\n\tLocation: 24,6\n"
                                   "Start1: spawn\n\tOwner: Neutral\n\tLocation: 7,40\n"
                                   "Start2: spawn\n\tOwner: Neutral\n\tLocation: 40,40\n",
                                   "entities");
    // A broken ring of sand around the middle field.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const int d2 = (x - 24) * (x - 24) + (y - 26) * (y - 26);
            if (d2 >= 64 && d2 <= 90 && (x + 2 * y) % 7 != 0) Sand(*map, x, y);
        }
    OreField(*map, 33, 6, 2);
    OreField(*map, 7, 31, 2);
    OreField(*map, 31, 41, 2);
    OreField(*map, 24, 26, 3);
    map->Save(std::make_shared<FolderPackage>(dir));
}

int main(int, char** argv) {
    const std::string root = argv[1];
    for (const char* name : {"shell", "duel", "triad"}) std::filesystem::remove_all(root + "/" + name);
    Shell(root + "/shell");
    Duel(root + "/duel");
    Triad(root + "/triad");
    return 0;
}
CPP
build/tools/make-outpost-maps content/outpost/maps
ls -l content/outpost/maps/shell content/outpost/maps/duel content/outpost/maps/triad
