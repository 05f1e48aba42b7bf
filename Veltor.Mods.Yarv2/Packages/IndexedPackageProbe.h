#pragma once

// Opens an audio bank as a WavAudioPackage: a file named "<name>.wavbank"
// whose clips the companion "<name>.wavindex" beside it lists (see
// AudioBankIndex). Content lists it among its package loaders by class
// name.

#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class IndexedPackageProbe final : public Object, public PackageLoader {
public:
    static constexpr std::string_view BankExtension = ".wavbank";
    static constexpr std::string_view IndexExtension = ".wavindex";

    // Whether the name ends in the bank's extension, in any case.
    static bool IsBankName(std::string_view name);
    // The companion index's name: the bank's extension replaced.
    static std::string IndexNameOf(std::string_view bankName);

    // False with the stream left to the caller for another name, or when
    // there is no file system to open the index through. Otherwise the
    // index is opened and read (and closed again on every path) and the
    // bank becomes the package: the file system's FileNotFoundError for a
    // missing index, the index's and the package's ContentErrors pass on.
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         std::shared_ptr<ContentPackage>& package) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
