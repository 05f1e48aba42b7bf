#pragma once

// Cutting a tooltip's text into its lines.

#include <string>
#include <vector>

namespace Veltor::Common::TooltipLines {

// The text cut at every line feed, empty lines kept: an empty text is one
// empty line, a trailing line feed gives an empty last line.
std::vector<std::string> Split(const std::string& text);

} // namespace Veltor::Common::TooltipLines
