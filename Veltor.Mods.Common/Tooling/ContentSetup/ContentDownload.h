#pragma once

// A file the content set-up can download: the node's own value is its
// display name; the address, the optional mirror list, the digest, the
// package type and the entries to unpack are loaded by name.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>

namespace Veltor {
class TextNode;
struct PackageDownloadInfo;
} // namespace Veltor

namespace Veltor::Common {

class ContentDownload final : public Object {
public:
    std::string Title;
    std::string Address;
    // A text list of addresses, one per line; empty for none.
    std::string MirrorList;
    // Lower-case hexadecimal SHA-256 of the file; empty for none.
    std::string Digest;
    std::string PackageType = "Zip";
    // Destination -> entry of the package.
    OrderedMap<std::string, std::string> Extract;

    ContentDownload() = default;
    explicit ContentDownload(const TextNode& node);

    // What the package download reads.
    PackageDownloadInfo ToDownloadInfo() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
