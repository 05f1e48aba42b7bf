#pragma once

// The entries of one of the package's layout files, read as data-tree text
// through the content's file system (the file name names the locations).
// A file that does not open or parse raises.

#include <string>
#include <vector>

namespace Veltor {
class ContentContext;
class TextEntry;
} // namespace Veltor

namespace Veltor::Common {

std::vector<TextEntry> LayoutFileEntries(const ContentContext& content, const std::string& file);

} // namespace Veltor::Common
