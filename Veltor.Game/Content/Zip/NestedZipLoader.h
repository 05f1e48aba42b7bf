#pragma once

// Opens zip archives found inside other packages with the engine's strict
// reader (ZipArchiveReader), under the read context's budget and its
// policy's zip limits. The built-in zip loader of every content file system
// is one of these as well.

#include "Veltor.Game/Content/Packages/NestedPackageLoader.h"

#include <memory>
#include <string_view>

namespace Veltor {

class NestedZipLoader : public NestedPackageLoader {
public:
    // ProbeNestedZipStream on the arguments.
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         const PackageReadContext& context, std::shared_ptr<ContentPackage>& package) override;

    // ArgumentNullError for a missing stream, InvalidOperationError for a
    // context without a policy. A stream with fewer than four bytes left, or
    // not starting with the local header signature, gives false, positioned
    // where it was. A zip stream not at position 0 is a FormatError. Any
    // other stream is opened as an archive (PackageIoError when the reader
    // refuses it; the stream then stays with the caller); the package takes
    // the stream and opens its nested packages through `fileSystem`.
    static bool ProbeNestedZipStream(std::unique_ptr<Stream>& stream, std::string_view name,
                                     ContentFileSystem* fileSystem, const PackageReadContext& context,
                                     std::shared_ptr<ContentPackage>& package);
};

} // namespace Veltor
