/*
 * Fills a catalogue of package folders in the constructor and answers id lookups from it
 * afterwards. Each folder passes through TryLoadPackage, which yields a loaded manifest or null,
 * and AddCandidate, which settles clashes of ids. Search folders go first, so a folder given by
 * its path can displace one found there. The map by id owns the manifests; the id and manifest
 * lists are copied from it once the last candidate is in. LoadManifest reads the recorded folder
 * again and leaves the catalogue alone.
 */
#include "Veltor.Game/Content/Packages/InstalledPackages.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Veltor {

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a missing or unreadable path into false instead of an exception,
// so such a folder does not end the constructor.
bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The sub-folders in name order: the order the system lists them in differs
// between machines, and it decides which of two equal ids is kept.
std::vector<fs::path> SubFolders(const std::string& folder) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A separate error code: an entry whose type cannot be read is just left out, whereas
        // `error` would end the whole listing.
        std::error_code ignored;
        if (it->is_directory(ignored)) folders.push_back(it->path());
    }
    std::sort(folders.begin(), folders.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return folders;
}

// "a/b.pkg/" and "a/b.pkg" both give "b".
std::string ExplicitId(const std::string& path) {
    fs::path normal = fs::path(path).lexically_normal();
    // A trailing separator leaves the file name empty and stem() would give "", so parent_path()
    // first turns "a/b.pkg/" into "a/b.pkg".
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal.stem().string();
}

// The manifest, then its package; both even when the first fails, whose
// error then leaves.
void ReleaseWithPackage(ContentManifest& manifest) {
    std::exception_ptr first;
    try {
        manifest.Dispose();
    } catch (...) {
        first = std::current_exception();
    }
    try {
        // The package is asked for after the manifest's Dispose, so a disposed manifest must still
        // hand out its package.
        manifest.Package()->Dispose();
    } catch (...) {
        if (!first) first = std::current_exception();
    }
    if (first) std::rethrow_exception(first);
}

// Used for the loser when two folders share an id: a failed release is logged and the catalogue
// goes on filling.
void ReleaseQuietly(ContentManifest& manifest) {
    try {
        ReleaseWithPackage(manifest);
    } catch (const std::exception& error) {
        WriteLogError(InstalledPackages::LogChannel, error);
    }
}

} // namespace

InstalledPackages::InstalledPackages(std::span<const std::string> searchFolders,
                                     std::span<const std::string> explicitFolders) {
    for (const std::string& configured : searchFolders) {
        std::string folder = ResolveDirectoryTokens(configured);
        // A missing search folder is passed over without a log line; a missing explicit folder is
        // logged by TryLoadPackage.
        if (!IsDirectory(folder)) continue;
        // The id is the full folder name here: a sub-folder "b.pkg" gets the id "b.pkg", while the
        // same folder given explicitly gets "b".
        for (const fs::path& sub : SubFolders(folder)) AddCandidate(sub.filename().string(), sub.string(), false);
    }
    for (const std::string& path : explicitFolders) AddCandidate(ExplicitId(path), path, true);
    // Runs after the last candidate because a replacement destroys the earlier manifest, and
    // values_ holds plain pointers into the map. Both lists share one order, so equal indexes
    // belong together.
    for (const auto& [id, manifest] : manifestsById_) {
        ids_.push_back(id);
        values_.push_back(manifest.get());
    }
}

InstalledPackages::~InstalledPackages() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        WriteLogError(LogChannel, error);
    }
}

// Say a search folder holds "tools" and two explicit folders also give "tools". The first explicit
// one replaces the found one and enters givenIds_; the second then fails the givenIds_ test, falls
// through to the duplicate branch and is released.
void InstalledPackages::AddCandidate(const std::string& id, const std::string& path, bool given) {
    std::unique_ptr<ContentManifest> manifest = TryLoadPackage(id, path);
    if (manifest == nullptr) return;
    // A folder given by its path is the package the user means, even where
    // an installed package has the same id (an author's copy of it).
    if (const std::string* kept = pathsById_.Find(id); kept != nullptr && given && !givenIds_.contains(id)) {
        // `kept` points into pathsById_, so the message is written before Set overwrites that
        // path.
        WriteLogLine(LogChannel, fmt::format("The package '{}' at {} is set aside: the package at {}, given by its "
                                             "folder, has the same id.",
                                             id, *kept, path));
        ReleaseQuietly(*manifestsById_.Get(id));
        manifestsById_.Set(id, std::move(manifest));
        pathsById_.Set(id, path);
        givenIds_.insert(id);
        return;
    }
    if (const std::string* kept = pathsById_.Find(id)) {
        WriteLogLine(LogChannel, fmt::format("The package '{}' at {} is skipped: the package at {} has the same id.",
                                             id, path, *kept));
        ReleaseQuietly(*manifest);
        return;
    }
    manifestsById_.Add(id, std::move(manifest));
    pathsById_.Add(id, path);
    // Recorded for a new id too, so that a later explicit folder with the same id cannot displace
    // this one.
    if (given) givenIds_.insert(id);
}

std::unique_ptr<ContentManifest> InstalledPackages::TryLoadPackage(const std::string& id, const std::string& path) {
    // Must come before the FolderPackage is made, since its constructor creates a missing
    // directory: a mistyped path would otherwise leave an empty folder behind.
    if (!IsDirectory(path)) {
        WriteLogLine(LogChannel, fmt::format("{}: there is no package folder here.", path));
        return nullptr;
    }
    // Declared outside the try so that the handler can dispose it; it is still null there when the
    // FolderPackage constructor itself threw.
    std::shared_ptr<ContentPackage> package;
    try {
        package = std::make_shared<FolderPackage>(path);
        if (!package->Contains(ContentManifest::StandardFileName)) {
            package->Dispose();
            return nullptr;
        }
        return std::make_unique<ContentManifest>(id, package, std::string(ContentManifest::StandardFileName));
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel,
                     fmt::format("The package at {} is skipped: {}: {}", path, ErrorKindName(error), error.what()));
        skipped_.push_back({id, path, error.what()});
        if (package != nullptr) {
            try {
                package->Dispose();
            } catch (const std::exception& disposal) {
                WriteLogError(LogChannel, disposal);
            }
        }
        return nullptr;
    }
}

ContentManifest& InstalledPackages::Get(std::string_view id) const {
    ContentManifest* manifest = TryGet(id);
    if (manifest == nullptr) throw KeyNotFoundError(fmt::format("No package with the id '{}' is installed.", id));
    return *manifest;
}

ContentManifest* InstalledPackages::TryGet(std::string_view id) const {
    const std::unique_ptr<ContentManifest>* found = manifestsById_.Find(id);
    return found == nullptr ? nullptr : found->get();
}

std::unique_ptr<ContentManifest> InstalledPackages::LoadManifest(std::string_view id,
                                                                 std::string_view manifestFile) const {
    if (disposed_.load() != 0) throw ObjectDisposedError("InstalledPackages");
    if (id.empty()) throw ArgumentError("A package id is needed.", "id");
    if (manifestFile.empty()) throw ArgumentError("A manifest file name is needed.", "manifestFile");
    const std::string* path = pathsById_.Find(id);
    if (path == nullptr) throw InvalidOperationError(fmt::format("No package with the id '{}' is installed.", id));
    auto package = std::make_shared<FolderPackage>(*path);
    // The missing-file error is thrown inside the try on purpose: it takes the same way out as a
    // manifest error, through the handler that disposes the new package.
    try {
        if (!package->Contains(manifestFile))
            throw FileNotFoundError(fmt::format("The package '{}' has no manifest file '{}'.", id, manifestFile),
                                    std::string(manifestFile));
        return std::make_unique<ContentManifest>(std::string(id), package, std::string(manifestFile));
    } catch (...) {
        package->Dispose();
        throw;
    }
}

void InstalledPackages::Dispose() {
    // The flag is set before the work, so a call that raises an error still counts as the one run,
    // and the destructor does not repeat it.
    if (disposed_.exchange(1) != 0) return;
    std::exception_ptr first;
    for (ContentManifest* manifest : values_) {
        try {
            ReleaseWithPackage(*manifest);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

std::shared_ptr<ContentPackage> InstalledPackages::FindPackage(std::string_view id) const {
    ContentManifest* manifest = TryGet(id);
    return manifest == nullptr ? nullptr : manifest->Package();
}

} // namespace Veltor
