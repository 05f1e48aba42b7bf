#pragma once

// Recognises a legacy game archive (ArchiveIndex) by its header and opens it
// as a package, at the top of a file system or inside another package. The
// archive has no signature, so the probe asks for a header that fits the
// stream: a plain index whose entries all end inside the stream, or an
// enciphered one with room for its key block and first block. Names are
// resolved from the loader's known names and the archive's own name list;
// enciphered indexes are read with the stand-in key scheme unless the loader
// is given another.

#include "Veltor.Game/Content/Packages/NestedPackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <vector>

namespace Veltor::Common {
class ArchiveKeyScheme;
}

namespace Veltor::Tesk {

class LegacyArchiveLoader final : public Object, public PackageLoader, public NestedPackageLoader {
public:
    LegacyArchiveLoader();
    // `scheme` (null: the stand-in) must outlive the loader.
    explicit LegacyArchiveLoader(std::vector<std::string> knownNames, const Common::ArchiveKeyScheme* scheme = nullptr);

    // False, with the stream where it was, for a stream that cannot seek,
    // does not stand at 0 or has no archive header. Otherwise the archive's
    // errors pass on (the stream is closed then).
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         std::shared_ptr<ContentPackage>& package) override;
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         const PackageReadContext& context, std::shared_ptr<ContentPackage>& package) override;

    // Whether the stream starts with an archive header; the position is
    // restored.
    static bool LooksLikeArchive(Stream& stream);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> knownNames_;
    const Common::ArchiveKeyScheme* scheme_;
};

} // namespace Veltor::Tesk
