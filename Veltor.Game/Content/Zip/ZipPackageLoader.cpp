/*
 * Tells a zip archive by its first four bytes and only then makes a package, either over the
 * probed stream or over the file at a path.
 */
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"

#include "Veltor.Game/Content/Zip/ZipPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

namespace Veltor {

bool ZipPackageLoader::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem*,
                                       std::shared_ptr<ContentPackage>& package) {
    return ProbeZipStream(stream, name, package);
}

bool ZipPackageLoader::ProbeZipStream(std::unique_ptr<Stream>& stream, std::string_view name,
                                      std::shared_ptr<ContentPackage>& package) {
    package = nullptr;
    if (!stream) throw ArgumentNullError("stream");
    uint32_t signature = ReadUInt32(*stream);
    // Going back leaves a refused stream where the caller had it, and a zip package gets its
    // stream from the signature on.
    stream->Seek(-4, SeekOrigin::Current);
    // An archive without entries starts with a different signature, so it is refused here.
    if (signature != LocalHeaderSignature) return false;
    package = ZipPackage::Create(std::move(stream), std::string(name));
    return true;
}

bool ZipPackageLoader::ProbeZipPackage(const std::filesystem::path& path, std::shared_ptr<ContentPackage>& package) {
    package = nullptr;
    uint32_t signature = 0;
    {
        // The inner block ends this stream before ZipPackage opens the same path itself.
        FileStream file(path, FileOpenMode::Read);
        signature = ReadUInt32(file);
    }
    if (signature != LocalHeaderSignature) return false;
    package = ZipPackage::Open(path, false);
    return true;
}

std::shared_ptr<ZipPackage> ZipPackageLoader::OpenZipPackageInMemory(const std::filesystem::path& path) {
    return ZipPackage::Open(path, true);
}

} // namespace Veltor
