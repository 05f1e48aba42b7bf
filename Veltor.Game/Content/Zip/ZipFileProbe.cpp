/*
 * Decides from a file's first bytes whether it becomes a writable zip package, and makes the
 * package for an existing or a new archive. The package constructor's flag is false for a file
 * that was probed and true for a new one.
 */
#include "Veltor.Game/Content/Zip/ZipFileProbe.h"

#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

namespace Veltor {

bool ZipFileProbe::TryOpen(const std::filesystem::path& path, std::shared_ptr<WritableZipPackage>& package) {
    package = nullptr;
    {
        // The block ends the probe stream's life before the package is built over the same path.
        FileStream file(path, FileOpenMode::Read);
        // A file too short for the signature is simply no zip file.
        if (file.Length() < 4 || ReadUInt32(file) != ZipPackageLoader::LocalHeaderSignature) return false;
    }
    package = std::make_shared<WritableZipPackage>(path, false);
    return true;
}

std::shared_ptr<WritableZipPackage> ZipFileProbe::CreateNew(const std::filesystem::path& path) {
    return std::make_shared<WritableZipPackage>(path, true);
}

} // namespace Veltor
