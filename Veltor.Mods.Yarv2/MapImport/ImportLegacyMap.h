#pragma once

// Imports one legacy map of the second game from a stream into the map
// package of that name in the current directory, with the content made the
// process's current content for the length of the import. Imports run one
// at a time: the current content is process-wide.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class ContentContext;
class Stream;
} // namespace Veltor

namespace Veltor::Common {
class UtilityContext;
}

namespace Veltor::Yarv2 {

// The number of start locations the map got. Before anything is read:
// ArgumentError for a stream that cannot be read, an empty file name or an
// empty package name. The import's errors pass on; the package is then not
// written (an existing one stays), and the current content is what it was
// before in every case. The import's lines go to the context's sink, or to
// standard output without one.
int32_t ImportLegacyMap(ContentContext& content, Stream& stream, std::string_view fileName,
                        const std::string& packageName, const Common::UtilityContext* lines = nullptr);

} // namespace Veltor::Yarv2
