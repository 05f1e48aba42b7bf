/*
 * Recognises an install archive by its first 4 bytes and hands the stream to a new package. On a
 * false return the caller still owns the stream, because it is moved only after the signature
 * matches.
 */
#include "Veltor.Mods.Common/Migration/InstallArchiveLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/InstallArchivePackage.h"

namespace Veltor::Common {

bool InstallArchiveLoader::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem*,
                                           std::shared_ptr<ContentPackage>& package) {
    package.reset();
    if (stream == nullptr || !stream->CanSeek()) return false;
    const int64_t start = stream->Position();
    uint32_t signature = 0;
    try {
        signature = ReadUInt32(*stream);
    } catch (const EndOfStreamError&) {
    }
    // Undoes the signature read, also after a short one, so whoever reads the stream next starts
    // at the same place.
    stream->SetPosition(start);
    if (signature != InstallArchivePackage::Signature) return false;
    package = std::make_shared<InstallArchivePackage>(std::move(stream), std::string(name));
    return true;
}

const TypeInfo& InstallArchiveLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<InstallArchiveLoader>("InstallArchiveLoader").Interface<PackageLoader>().Creatable();
    return info;
}

} // namespace Veltor::Common
