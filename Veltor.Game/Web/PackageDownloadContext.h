#pragma once

// What a content-package download needs of the panel that runs it: the
// package's description, its loader, and the panel's ways of showing
// progress, status and errors. ReportProgress, ReportStatus and ReportError
// are called on worker threads, so the panel makes them safe to call from
// any thread; the other operations are only ever called on the game thread
// (the download posts them with QueueForNextTick).

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class ContentFileSystem;
class PackageLoader;

// The log channel of package downloads and installs.
inline constexpr std::string_view InstallLogChannel = "install";

struct PackageDownloadInfo {
    // Shown by the panel; the download does not read it.
    std::string Title;
    // Fetched when there is no mirror list.
    std::string DirectAddress;
    // A text list of addresses, one per line; empty for none.
    std::string MirrorListAddress;
    // Lower-case hexadecimal SHA-256 of the package file; empty: no check.
    std::string ExpectedDigest;
    // The package loader's kind ("Zip" for the zip loader).
    std::string PackageType;
    // Destination key (a path, with an optional leading directory token) ->
    // entry name inside the package, unpacked in this order.
    OrderedMap<std::string, std::string> ExtractionMap;
};

class PackageDownloadContext {
public:
    virtual ~PackageDownloadContext() = default;

    virtual const PackageDownloadInfo& Info() const = 0;
    // The loader of the package type, made on the thread that starts the
    // download; the content's error for an unknown type.
    virtual std::unique_ptr<PackageLoader> CreatePackageLoader(std::string_view packageType) const = 0;
    // The content file system the loader may use, or null.
    virtual ContentFileSystem* FileSystem() const = 0;

    // Any thread.
    virtual void ReportProgress(int64_t totalBytes, int64_t copiedBytes, int32_t percent) = 0;
    virtual void ReportStatus(const std::string& text) = 0;
    virtual void ReportError(const std::string& text) = 0;

    // Game thread: the progress bar turns indeterminate and the status line
    // says the file is being checked, or unpacked.
    virtual void ShowVerifying() = 0;
    virtual void ShowExtracting() = 0;
    // Game thread: everything was unpacked.
    virtual void DownloadFinished() = 0;
    // Game thread: starts the download of the package from the address (the
    // mirror list's pick ends here).
    virtual void DownloadFrom(const std::string& address) = 0;
};

} // namespace Veltor
