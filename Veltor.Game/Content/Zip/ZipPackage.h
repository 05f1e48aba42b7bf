#pragma once

// A content package over a zip archive read with libzip. Opened files are
// inflated whole into memory (entries of 2 GiB and more are refused), so the
// streams it hands out are independent of the archive and of each other.
// Archives come from outside, so before an entry is inflated its stated
// sizes must pass the package's zip limits (the largest entry and the
// largest ratio of unpacked to stored bytes, as for the engine's own zip
// reader); the other limits, which shape a nested archive, do not apply.
// The memory grows with the data actually inflated, never with the size an
// archive claims, and an entry must deliver exactly its stated size and
// CRC-32.
// Names are the entries' names exactly as stored. Directory entries are not
// listed as files; opening one as a package gives its folder view.
//
// Packages are created through Create or Open and held by std::shared_ptr
// (folder views and listings keep their package alive). Nothing here locks:
// one thread at a time.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Zip/ZipPackageFileNames.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct zip;

namespace Veltor {

class ZipReadLimits;

class ZipPackage : public virtual ContentPackage, public std::enable_shared_from_this<ZipPackage> {
    struct Passkey {};

public:
    // One entry as the library enumerates them.
    struct ArchiveEntry {
        std::string Name;
        bool IsFile = false;
    };

    // A package over the archive the stream holds; the stream is owned from
    // here on (one that cannot seek is first copied into memory).
    // ArgumentNullError for a missing stream; PackageIoError code 0 when the
    // bytes are no readable zip archive. Null limits are those of the
    // default resource policy.
    static std::shared_ptr<ZipPackage> Create(std::unique_ptr<Stream> stream, std::string name,
                                              std::shared_ptr<const ZipReadLimits> limits = nullptr);
    // A package over the zip file at the path, named by the path: read from
    // the file as needed, or with `inMemory` from a copy of the whole file.
    static std::shared_ptr<ZipPackage> Open(const std::filesystem::path& path, bool inMemory,
                                            std::shared_ptr<const ZipReadLimits> limits = nullptr);

    ZipPackage(Passkey, std::string name, std::shared_ptr<const ZipReadLimits> limits);
    ~ZipPackage() override;

    std::string Name() const override { return name_; }
    // The names of the file entries in archive order (see FileNames).
    std::vector<std::string> Contents() const override;
    // The lazy listing of the file entries, in the archive's order.
    ZipPackageFileNames FileNames() const;
    // The entry's data inflated into a memory stream at position 0; null
    // when there is no such entry. NotSupportedError for an entry of 2 GiB
    // or more or of unknown size; PackageIoError code 1, before anything is
    // inflated, for one beyond the limits, code 0 when its data is damaged
    // (a CRC mismatch among others).
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override;
    // A directory entry (found by the name or the name and '/') gives its
    // folder view; a file entry is parsed by the file system's loaders
    // (ArgumentNullError when `fileSystem` is null), null when none takes it.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    // Closes the archive; later listings raise NullReferenceError, other
    // calls ObjectDisposedError.
    void Dispose() override;

    // The archive's entries as the library enumerates them (central
    // directory order). NullReferenceError once the archive is closed.
    int64_t ArchiveEntryCount() const;
    ArchiveEntry ArchiveEntryAt(int64_t index) const;

    // The limits every entry is opened under.
    const ZipReadLimits& Limits() const noexcept { return *limits_; }

    // Memory taken at first for an entry's data; more is added as it is read.
    static constexpr std::size_t InitialEntryBlock = 1u << 20;

protected:
    ZipPackage(std::string name, std::shared_ptr<const ZipReadLimits> limits);
    // Opens the archive the stream holds in place of the current one, which
    // stays open when this fails (PackageIoError code 0). The stream must be
    // seekable and is owned from here on.
    void AttachArchive(std::unique_ptr<Stream> stream);
    // The stream the open archive reads; null when it is closed.
    const Stream* ArchiveStream() const noexcept;
    // The index of the entry stored under exactly these bytes, or -1. Unlike
    // the library's own lookup, this finds names stored in code page 437.
    static int64_t LocateIn(zip* archive, std::string_view name);

private:
    struct Source;

    zip* OpenArchive() const;
    int64_t Locate(std::string_view name) const;
    [[noreturn]] void ThrowArchiveError(const std::string& what) const;

    std::string name_;
    std::shared_ptr<const ZipReadLimits> limits_;
    zip* archive_ = nullptr;
    Source* source_ = nullptr; // owned by the archive; valid while it is open
};

} // namespace Veltor
