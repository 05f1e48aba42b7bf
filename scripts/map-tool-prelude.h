// What every map-writing tool of scripts/map-tool.sh starts with: the map,
// its folder package, the test map content and the text of rules entries.
#pragma once

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridMap.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

using namespace Veltor;

// The entries of a rules text, read as a file of that name.
inline TextEntryList EntriesOf(std::string_view text, std::string_view name) {
    return TextEntryList(TextNode(SharedText(), ParseTextString(text, SharedText(std::string(name)), true)).ChildArray());
}

// Ore (resource kind 1) on a filled circle of cells, densest in the middle.
inline void OreField(GridMap& map, int u, int v, int radius) {
    for (int y = v - radius; y <= v + radius; ++y)
        for (int x = u - radius; x <= u + radius; ++x) {
            const int d2 = (x - u) * (x - u) + (y - v) * (y - v);
            if (d2 > radius * radius) continue;
            map.Resources().Set(MapCoord(x, y), CellResource(1, static_cast<uint8_t>(d2 * 2 <= radius * radius ? 10 : 6)));
        }
}

// The rules of a map shown only behind the menus: no match set-up, start
// units or deadline.
inline TextNode ShellRules() {
    return TextNode(SharedText(), ParseTextString("World:\n\t-MapEntitySpawner:\n\t-SpawnPointAssignment:\n"
                                                  "\t-MatchParticipantsSetup:\n\t-StartingUnitsPlacer:\n"
                                                  "\t-MatchDeadline:\n",
                                                  SharedText(std::string("rules")), true));
}
