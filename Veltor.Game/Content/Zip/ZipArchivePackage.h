#pragma once

// The package of an archive read by ZipArchiveReader: its entries by their
// lower-cased names, read through PackageSubStream (inflated on the fly,
// checked against the read context before every read and against the
// entry's size and CRC-32 at its end). Names are looked up ignoring letter
// case. Archives inside it open through the nested loaders of the file
// system it was made for, one budget level deeper.
//
// The package holds its own handle on the archive stream; Dispose gives it
// back (once, even when called twice or on two threads). The entry table
// never changes, so lookups may run on several threads.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Zip/ZipDirectoryEntry.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class SharedStreamSegment;

class ZipArchivePackage final : public ContentPackage {
public:
    // The name of every such package: the archive has no path of its own.
    static constexpr std::string_view PackageName = "(nested zip archive)";

    ZipArchivePackage(const std::vector<ZipDirectoryEntry>& entries, std::unique_ptr<SharedStreamSegment> view,
                      PackageReadContext context, ContentFileSystem* fileSystem);
    ~ZipArchivePackage() override;

    std::string Name() const override { return std::string(PackageName); }
    // The entry names, lower-cased, in central directory order.
    std::vector<std::string> Contents() const override;
    // The entry's data; null for a name it does not have. ObjectDisposedError
    // once disposed; the context's stop check first.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override;
    // The entry opened as a package by the nested loaders of the file system
    // the package was made for (InvalidOperationError for any other or for
    // none); null when there is no such entry or no loader takes it.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    void Dispose() override;

    const PackageReadContext& Context() const noexcept { return context_; }
    const ZipDirectoryEntry* Find(std::string_view name) const;

private:
    OrderedMap<std::string, ZipDirectoryEntry> entries_;
    PackageReadContext context_;
    ContentFileSystem* fileSystem_;
    std::unique_ptr<SharedStreamSegment> view_;
};

} // namespace Veltor
