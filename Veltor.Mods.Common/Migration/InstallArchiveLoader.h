#pragma once

// Recognises a single-file install archive by its first four bytes and opens
// it as an InstallArchivePackage.

#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class InstallArchiveLoader final : public Object, public PackageLoader {
public:
    // The stream stays with the caller, where it was, unless it starts with
    // the archive's signature (also when it is shorter than four bytes).
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         std::shared_ptr<ContentPackage>& package) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
