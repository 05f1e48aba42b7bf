/*
 * Opens a layout file through the content's file system and parses it into entries, with the file
 * name going along as the source name.
 */
#include "Veltor.Mods.Common/Tooling/Lint/LayoutFileEntries.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor::Common {

std::vector<TextEntry> LayoutFileEntries(const ContentContext& content, const std::string& file) {
    // The stream lives only for this call, so parsing has to finish before the return.
    std::unique_ptr<Stream> stream = content.FileSystem()->Open(file);
    return ParseTextStream(*stream, SharedText(file), true);
}

} // namespace Veltor::Common
