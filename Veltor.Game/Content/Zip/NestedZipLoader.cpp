/*
 * Recognises a zip archive by its first four bytes and turns it into a package. The virtual entry
 * point forwards to a static probe, which needs no loader object. The probe answers false for data
 * without the signature and throws when signed data cannot be opened. The caller's stream changes
 * hands only after the package exists.
 */
#include "Veltor.Game/Content/Zip/NestedZipLoader.h"

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Zip/ZipArchivePackage.h"
#include "Veltor.Game/Content/Zip/ZipArchiveReader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Streams/SynchronizedStreamView.h"

#include <fmt/format.h>

namespace Veltor {

bool NestedZipLoader::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name,
                                      ContentFileSystem* fileSystem, const PackageReadContext& context,
                                      std::shared_ptr<ContentPackage>& package) {
    return ProbeNestedZipStream(stream, name, fileSystem, context, package);
}

bool NestedZipLoader::ProbeNestedZipStream(std::unique_ptr<Stream>& stream, std::string_view,
                                           ContentFileSystem* fileSystem, const PackageReadContext& context,
                                           std::shared_ptr<ContentPackage>& package) {
    package = nullptr;
    if (!stream) throw ArgumentNullError("stream");
    if (!context.Policy()) throw InvalidOperationError("Nested zip archives are read only under a resource policy.");
    const int64_t start = stream->Position();
    // At position 100 of 103 bytes only three remain, so the four-byte read below is not
    // attempted.
    if (stream->Length() - start < 4) return false;
    uint32_t signature = ReadUInt32(*stream);
    stream->SetPosition(start);
    if (signature != ZipArchiveReader::LocalHeaderSignature) return false;
    // Tested after the signature, so other data at a later position is declined without an error.
    if (start != 0)
        throw FormatError(fmt::format("A zip archive must start at the beginning of its stream, not at {}.", start));

    // The reader shares a view of the stream, which stays the caller's until
    // the archive has opened; the view then takes it, and it closes with the
    // package's last use of the archive.
    std::unique_ptr<SynchronizedStreamView> view = SynchronizedStreamView::Create(stream.get());
    // The move below empties `view`; this plain pointer still reaches the object for the ownership
    // transfer.
    SynchronizedStreamView* viewHandle = view.get();
    std::unique_ptr<ZipArchiveReader> reader =
        ZipArchiveReader::Open(std::move(view), context.Policy()->Group1(), context);
    std::shared_ptr<ZipArchivePackage> opened = reader->CreatePackage(context, fileSystem);
    // The package is created first, so its own handle keeps the archive open when the reader lets
    // go.
    reader->Dispose();
    viewHandle->TakeOwnership(stream);
    package = std::move(opened);
    return true;
}

} // namespace Veltor
