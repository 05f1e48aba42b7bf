#pragma once

// Reads the "Values" section of a node as plain key/value texts, in section
// order. A missing section is a ContentError; so is a key given twice, named
// with the line of its second use.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <string_view>

namespace Veltor {

class TextNode;

constexpr std::string_view KeyValueSectionKey = "Values";

OrderedMap<std::string, std::string> ReadKeyValueSection(const TextNode& node);

} // namespace Veltor
