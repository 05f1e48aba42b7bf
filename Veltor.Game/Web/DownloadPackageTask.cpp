/*
 * Runs a package install as three steps in a fixed order: download to a temporary file, check the
 * digest, unpack. The first two return false once they have reported their own failure, which
 * stops the run; exceptions that leave a step are reported by Run. The steps hand data on through
 * the temporary file, not through memory. Progress and errors go to the context directly, while
 * the changes of display and the finish are queued with a shared reference to the context.
 */
#include "Veltor.Game/Web/DownloadPackageTask.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/DirectoryHandle.h"
#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Crypto/RandomGuid.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Web/DownloadCopy.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

#include <array>
#include <cctype>

namespace fs = std::filesystem;

namespace Veltor {

namespace {

void Log(std::string_view line) { WriteLogLine(InstallLogChannel, line); }

std::string FullText(const std::exception& error) { return fmt::format("{}: {}", ErrorKindName(error), error.what()); }

// Only https proves where the bytes came from. Anything else needs a digest:
// plain http, and an address without a scheme too, which the client would
// fetch over plain http.
bool StartsWithHttps(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(address[i]))) != scheme[i]) return false;
    return true;
}

// Disposes the package when the unpacking step is left, by any road.
struct PackageRelease {
    // A reference to the caller's pointer, not a copy: once the caller has disposed and reset the
    // package, the destructor sees null and doesn't dispose it a second time.
    std::shared_ptr<ContentPackage>& package;
    ~PackageRelease() {
        if (package != nullptr) package->Dispose();
    }
};

} // namespace

DownloadPackageTask::DownloadPackageTask(HttpClientFactory clients, PackageDownloadSettings settings,
                                         PackageDownloadRequest request)
    : clients_(std::move(clients)), settings_(std::move(settings)), request_(std::move(request)) {
    if (!clients_) throw ArgumentNullError("clients");
    if (request_.Context == nullptr) throw ArgumentNullError("request.Context");
    try {
        loader_ = request_.Context->CreatePackageLoader(request_.Context->Info().PackageType);
        if (loader_ == nullptr)
            throw ContentError(
                fmt::format("No package loader for the type '{}'.", request_.Context->Info().PackageType));
    } catch (...) {
        // Kept instead of thrown, so that construction succeeds and the failure takes the same
        // reporting path as a broken package.
        loaderError_ = std::current_exception();
    }
    if (settings_.DestinationRoots.empty())
        settings_.DestinationRoots.emplace_back(PlatformPaths::DefaultSupportDirectory());
    fs::path directory =
        settings_.TemporaryDirectory.empty() ? fs::temp_directory_path() : settings_.TemporaryDirectory;
    // The random part keeps concurrent tasks from sharing a temporary file. The name is fixed
    // here, before the file exists, and the later steps reopen the file by this path.
    tempPath_ = directory / ("veltor-package-" + NewRandomGuidText() + ".tmp");
}

DownloadPackageTask::~DownloadPackageTask() = default;

void DownloadPackageTask::Run() {
    // The temporary file goes however the run ends, an error of the
    // reporting itself included.
    struct RemoveTemporary {
        const fs::path& path;
        ~RemoveTemporary() {
            // The error code overload reports a failed removal, or a file that was never created,
            // without throwing from the destructor.
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } removeTemporary{tempPath_};
    PackageDownloadContext& context = *request_.Context;
    try {
        // Short-circuiting keeps the order: nothing is unpacked unless both earlier steps returned
        // true.
        if (Download() && Verify()) Extract();
    } catch (const std::exception& error) {
        context.ReportError(FullText(error));
    }
}

bool DownloadPackageTask::Download() {
    PackageDownloadContext& context = *request_.Context;
    if (settings_.PlainHttpNeedsDigest && context.Info().ExpectedDigest.empty() && !StartsWithHttps(request_.Address)) {
        Log("Refusing a package from an address other than https without a digest to check: " + request_.Address);
        context.ReportError(LocalizeText(NotVerifiableKey));
        return false;
    }
    HttpResponseHead head;
    {
        // The inner block closes the file before the status is looked at and before Verify opens
        // it for reading.
        FileStream file(tempPath_, FileOpenMode::CreatePrivate);
        std::unique_ptr<HttpClient> client = clients_();
        head = CopyResponseWithProgress(*client, request_.Address, settings_.MaxPackageBytes,
                                        request_.Cancellation.get_token(), file,
                                        [&context](int64_t total, int64_t copied, int32_t percent) {
                                            context.ReportProgress(total, copied, percent);
                                        });
    }
    // The body has already been copied by now, whatever the status. An error page therefore sits
    // in the temporary file until Run removes it, but it is never parsed as a package.
    if (head.StatusCode != 200) {
        Log(fmt::format("The package download answered {}: {}", head.StatusCode, request_.Address));
        context.ReportError(LocalizeText(FailedKey));
        return false;
    }
    return true;
}

bool DownloadPackageTask::Verify() {
    PackageDownloadContext& context = *request_.Context;
    const std::string& expected = context.Info().ExpectedDigest;
    // Without a digest there is nothing to compare. Download lets such a request through only for
    // an https address, or when the setting is switched off.
    if (expected.empty()) return true;
    // The lambda holds its own shared pointer, since it may run after this task is gone.
    QueueForNextTick([context = request_.Context] { context->ShowVerifying(); });
    bool matches = false;
    try {
        FileStream reader(tempPath_, FileOpenMode::Read);
        std::string digest = HashHexOfStream(reader);
        Log("Downloaded package digest: " + digest);
        Log("Expected package digest: " + expected);
        // An exact text comparison, so the letter case of the expected digest matters. If hashing
        // throws, the flag stays false and the package is reported as corrupt.
        matches = digest == expected;
    } catch (const std::exception& error) {
        Log("The package digest could not be computed: " + FullText(error));
    }
    if (!matches) context.ReportError(LocalizeText(CorruptKey));
    return matches;
}

void DownloadPackageTask::Extract() {
    PackageDownloadContext& context = *request_.Context;
    QueueForNextTick([context = request_.Context] { context->ShowExtracting(); });
    extracted_.clear();
    try {
        // Rethrown inside the try block so that a missing loader ends in the handler below, like
        // any other unpacking failure.
        if (loaderError_) std::rethrow_exception(loaderError_);
        std::unique_ptr<Stream> reader = std::make_unique<FileStream>(tempPath_, FileOpenMode::Read);
        std::shared_ptr<ContentPackage> package;
        if (!loader_->TryParsePackage(reader, tempPath_.string(), context.FileSystem(), package) || package == nullptr)
            throw ContentError(fmt::format("The download is no package of the type '{}'.", context.Info().PackageType));
        // Declared after the package and the reader, so when an exception unwinds, the package is
        // disposed while its stream still exists.
        PackageRelease release{package};
        UnpackEntries(*package, context.Info().ExtractionMap, settings_.DestinationRoots, settings_.MaxExtractedBytes,
                      extracted_, [&context](const std::string& entry) {
                          context.ReportStatus(LocalizeText(ExtractingEntryKey, {"entry", entry}));
                      });
        package->Dispose();
        package.reset();
        reader.reset();
        // Queued last, after the package and the reader are released, so the finish isn't
        // announced while this step still holds them.
        QueueForNextTick([context = request_.Context] { context->DownloadFinished(); });
    } catch (const std::exception& error) {
        Log("Unpacking the package failed: " + FullText(error));
        // Holds the paths of entries that were completely written, including those finished before
        // the one that failed.
        for (const fs::path& path : extracted_) {
            Log("Removing " + path.string());
            std::error_code ignored;
            fs::remove(path, ignored);
        }
        context.ReportError(LocalizeText(ExtractionFailedKey));
    }
}

void DownloadPackageTask::UnpackEntries(const ContentPackage& package, const OrderedMap<std::string, std::string>& map,
                                        const std::vector<fs::path>& roots, int64_t maxBytes,
                                        std::vector<fs::path>& written,
                                        const std::function<void(const std::string& entry)>& onEntry) {
    // One budget for the whole map. With a limit of 100000, a first entry of 60000 bytes leaves
    // 40000, and a second of 50000 takes the budget below zero and throws before any of it is
    // written.
    int64_t budget = maxBytes;
    for (const auto& [key, entry] : map) {
        if (!package.Contains(entry)) {
            Log("The package has no entry " + entry + "; it is skipped.");
            continue;
        }
        if (onEntry) onEntry(entry);
        Log("Extracting " + entry);
        // Resolved before the entry is opened, so a refused key costs no reading.
        Destination target = ResolveDestination(key, roots);
        std::unique_ptr<Stream> source = package.GetStream(entry);
        if (source == nullptr) throw ContentError("The package entry " + entry + " cannot be opened.");
        std::vector<uint8_t> bytes;
        std::array<uint8_t, 65536> buffer{};
        for (;;) {
            int32_t n = source->Read(buffer);
            if (n <= 0) break;
            budget -= n;
            if (budget < 0) throw ContentError(fmt::format("The package unpacks to more than {} bytes.", maxBytes));
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
        }
        // The entry is complete in memory at this point; a read error or an exceeded budget leaves
        // the destination untouched.
        DirectoryHandle::Open(target.Root).OpenChain(target.Directories, true).ReplaceFile(target.FileName, bytes);
        // Recorded only after the replacement succeeded, so the caller's cleanup doesn't delete a
        // file this run failed to replace.
        written.push_back(target.Path);
    }
}

DownloadPackageTask::Destination DownloadPackageTask::ResolveDestination(const std::string& key,
                                                                         const std::vector<fs::path>& roots) {
    // Builds the error and leaves the throw to the call site, so each refusal reads as an exit
    // there.
    auto refuse = [&key](std::string_view why) {
        return ContentError(fmt::format("The destination '{}' is refused: {}.", key, why));
    };
    // Must come first, because front() below needs a non-empty key.
    if (key.empty() || key.find('\0') != std::string::npos) throw refuse("it is empty or holds a zero byte");
    if (key.front() == '/' || key.front() == '\\') throw refuse("it is absolute");
    if (MapFolderPath::HasParentSegment(key)) throw refuse("it climbs out with '..'");
    // Tokens are expanded after the checks on the written key. The result may thus be absolute, in
    // which case it isn't joined to the first root but must still lie inside one of them.
    fs::path expanded(ResolveDirectoryTokens(key));
    if (roots.empty()) throw refuse("there is no content folder to unpack into");
    if (expanded.is_relative()) expanded = roots.front() / expanded;
    expanded = expanded.lexically_normal();
    for (const fs::path& root : roots) {
        fs::path relative = expanded.lexically_relative(root.lexically_normal());
        // For the root /data, /data/maps/a.map gives maps/a.map, while /database/a.map gives
        // ../database/a.map and is passed over. A lone "." is the root itself, which is no file.
        if (relative.empty() || *relative.begin() == ".." || relative == ".") continue;
        // The lexical test above compares text only; this second test must agree before the root
        // is accepted.
        if (!MapFolderPath::IsInside(expanded, root)) continue;
        Destination destination;
        destination.Root = root;
        // For maps/a.map the components are "maps" and "a.map"; the last is then moved out as the
        // file name.
        for (const fs::path& part : relative) destination.Directories.push_back(part.string());
        destination.FileName = destination.Directories.back();
        destination.Directories.pop_back();
        // A key ending in a separator, such as "maps/", has an empty last component.
        if (destination.FileName.empty()) throw refuse("it names no file");
        destination.Path = expanded;
        return destination;
    }
    throw refuse("it lies outside the content folders");
}

std::shared_ptr<CompletionTask> DownloadPackageTask::Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                           PackageDownloadSettings settings,
                                                           PackageDownloadRequest request) {
    auto task = std::make_shared<DownloadPackageTask>(std::move(clients), std::move(settings), std::move(request));
    // The lambda shares ownership, which keeps the task alive until the runner lets go of it.
    return runner.Start([task] { task->Run(); });
}

} // namespace Veltor
