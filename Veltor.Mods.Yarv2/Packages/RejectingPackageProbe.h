#pragma once

// Refuses, with a clear error, the files of the original release that the
// program cannot read as they stand: "<name>.legacy" content must be
// imported first. Without this loader such a file would be reported only as
// "no package". Every other name is left to the next loader. Content lists
// it among its package loaders by class name.

#include "Veltor.Game/Content/Packages/NestedPackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>

namespace Veltor::Yarv2 {

class RejectingPackageProbe final : public Object, public PackageLoader, public NestedPackageLoader {
public:
    static constexpr std::string_view RefusedExtension = ".legacy";

    // ContentError naming the file for a name ending in RefusedExtension (in
    // any case); otherwise false, the stream left where it was.
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         std::shared_ptr<ContentPackage>& package) override;
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         const PackageReadContext& context, std::shared_ptr<ContentPackage>& package) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
