#pragma once

// Downloads one content package into a temporary file, checks it against
// the expected digest, and unpacks the listed entries to their destinations.
// The outcome reaches the panel only through its context: an error text, or
// DownloadFinished posted to the game thread. The temporary file (created
// exclusively, readable by its owner only) is deleted after every outcome.
//
// What is accepted: status 200 only; an address other than https (plain
// http, or one without a scheme) only when a digest is expected (the
// settings may relax that for tests on this machine); at most
// MaxPackageBytes of body. Where it may write: a destination key may not be
// absolute as written or hold a ".." segment; its expanded path must lie
// inside one of the destination roots (decided on canonical paths), and
// every directory below the root is opened without following a link, so a
// planted link neither leads out nor is written through. Entries are written
// whole through a rename, so a failure never leaves half a file; after a
// failure every file written in the run is deleted again. A package that
// does not open is reported as a failed extraction, never as finished.

#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/PackageDownloadContext.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CompletionTask;
class ContentPackage;
class PackageLoader;
class WebTaskRunner;

struct PackageDownloadSettings {
    // Where the temporary file goes; empty: the system's temporary directory.
    std::filesystem::path TemporaryDirectory;
    // Where entries may be unpacked; empty: the support directory. A
    // relative destination is taken relative to the first root.
    std::vector<std::filesystem::path> DestinationRoots;
    int64_t MaxPackageBytes = int64_t{2} * 1024 * 1024 * 1024;
    // All entries of one run together.
    int64_t MaxExtractedBytes = int64_t{4} * 1024 * 1024 * 1024;
    // Off only where the server is this machine's own test server.
    bool PlainHttpNeedsDigest = true;
};

struct PackageDownloadRequest {
    std::string Address;
    // The panel's cancel button requests the stop.
    std::stop_source Cancellation;
    std::shared_ptr<PackageDownloadContext> Context;
};

class DownloadPackageTask {
public:
    // The message keys of the texts the task shows.
    static constexpr std::string_view FailedKey = "package-download-failed";
    static constexpr std::string_view CorruptKey = "package-download-corrupt";
    static constexpr std::string_view ExtractionFailedKey = "package-extraction-failed";
    static constexpr std::string_view ExtractingEntryKey = "package-extracting-entry";
    static constexpr std::string_view NotVerifiableKey = "package-download-unverifiable";

    // Makes the package loader on this thread (its error is kept and
    // reported at the unpacking step). ArgumentNullError without a context
    // or client factory.
    DownloadPackageTask(HttpClientFactory clients, PackageDownloadSettings settings, PackageDownloadRequest request);
    ~DownloadPackageTask();
    DownloadPackageTask(const DownloadPackageTask&) = delete;
    DownloadPackageTask& operator=(const DownloadPackageTask&) = delete;

    // The whole download; catches its own errors.
    void Run();

    // The task on a worker of the runner.
    static std::shared_ptr<CompletionTask> Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                 PackageDownloadSettings settings, PackageDownloadRequest request);

    const std::filesystem::path& TempPath() const noexcept { return tempPath_; }

    // Where a destination key may be written: the root and the components below it.
    struct Destination {
        std::filesystem::path Root;
        std::vector<std::string> Directories;
        std::string FileName;
        std::filesystem::path Path;
    };
    // The place of a destination key among the roots (a relative one taken
    // relative to the first); ContentError naming the key when it is refused.
    static Destination ResolveDestination(const std::string& key, const std::vector<std::filesystem::path>& roots);

    // Unpacks the map's entries of the package below the roots, in the map's
    // order, appending each path to `written` once it is written; onEntry is
    // told each entry before it is unpacked. A missing entry is logged and
    // skipped; ContentError for a refused destination or for more than
    // maxBytes in all.
    static void UnpackEntries(const ContentPackage& package, const OrderedMap<std::string, std::string>& map,
                              const std::vector<std::filesystem::path>& roots, int64_t maxBytes,
                              std::vector<std::filesystem::path>& written,
                              const std::function<void(const std::string& entry)>& onEntry);

private:
    bool Download();
    bool Verify();
    void Extract();

    HttpClientFactory clients_;
    PackageDownloadSettings settings_;
    PackageDownloadRequest request_;
    std::unique_ptr<PackageLoader> loader_;
    std::exception_ptr loaderError_;
    std::filesystem::path tempPath_;
    std::vector<std::filesystem::path> extracted_;
};

} // namespace Veltor
