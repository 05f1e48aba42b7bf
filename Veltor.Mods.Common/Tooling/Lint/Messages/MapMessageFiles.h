#pragma once

// The message overrides of a map: the node of the map's own translations
// (its value lists the map's message files, each child is one override
// entry), or none when the map brings no messages of its own.

#include <string>
#include <vector>

namespace Veltor {
class GridMap;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

const TextNode* MapMessageOverrides(const GridMap& map);
// The message files the overrides list, in order.
std::vector<std::string> MapMessageFiles(const TextNode& overrides);

} // namespace Veltor::Common
