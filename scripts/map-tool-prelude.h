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
