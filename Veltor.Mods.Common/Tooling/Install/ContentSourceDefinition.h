#pragma once

// A place where the legacy game files a package needs can be found (a disc,
// a folder, another installation), recognised by a few identification files
// and their digests. Each child entry of IdentificationFiles names a file
// relative to the source root (its key) and its expected digest (its value,
// HashHexOfStream's lower-case text); optional OffsetKey and LengthKey
// children digest only that part of the file.

#include "Veltor.Game/DataTree/TextNode.h"

#include <optional>
#include <string_view>

namespace Veltor::Common {

class ContentSourceDefinition {
public:
    static constexpr std::string_view OffsetKey = "Offset";
    static constexpr std::string_view LengthKey = "Length";

    // Absent: the source has no identification files and is present
    // anywhere.
    std::optional<TextNode> IdentificationFiles;

    // Whether every identification file exists under the root as a regular
    // file and its digest (or its part's) is exactly the entry's value. The
    // first missing or differing file ends the test. Never raises: any error
    // (an unreadable file, a number that does not convert, a part reaching
    // past the file's end) gives false, with the file closed.
    static bool IsPresentAt(std::string_view root, const ContentSourceDefinition& source);
};

} // namespace Veltor::Common
