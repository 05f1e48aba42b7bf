/*
 * Opens content files by name out of a set of mounted packages. Mounting fills three tables:
 * mounts_ owns the packages and counts their mounts, index_ lists the holders of each file name
 * with the preferred one last, and explicitNames_ resolves the part before '|'. The last two hold
 * raw pointers that the shared pointers in mounts_ keep valid, so Unmount and Dispose must clear
 * all three together. Lookups try the explicit package first, then the index, and TryOpen ends
 * with a scan of the packages for plain names. idMounted_ marks the packages that the
 * installed-package catalogue owns, which are not disposed here.
 */
#include "Veltor.Game/Content/ContentFileSystem.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Packages/InstalledPackageCatalog.h"
#include "Veltor.Game/Content/Packages/NestedPackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace Veltor {

namespace {

constexpr std::string_view FileSystemLogChannel = "content";

// Both views point into the name that was split, so that name must outlive the part.
struct PackagePart {
    std::string_view package;
    std::string_view file;
};

// The package part and file name of "<package>|<file>"; none when the name
// has no '|' or starts with it.
std::optional<PackagePart> SplitPackagePart(std::string_view name) {
    // Only the first '|' separates: "base|rules.txt" gives "base" and "rules.txt", while "a|b|c"
    // gives "a" and "b|c".
    std::size_t separator = name.find(ContentFileSystem::PackageSeparator);
    if (separator == std::string_view::npos || separator == 0) return std::nullopt;
    return PackagePart{name.substr(0, separator), name.substr(separator + 1)};
}

void EraseAll(std::vector<ContentPackage*>& list, const ContentPackage* package) { std::erase(list, package); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return AsciiEqualsIgnoringCase(a, b); }

} // namespace

ContentFileSystem::ContentFileSystem(std::string contentId, const InstalledPackageCatalog* installedPackages,
                                     std::vector<std::unique_ptr<PackageLoader>> loaders)
    : contentId_(std::move(contentId)), installedPackages_(installedPackages), loaders_(std::move(loaders)) {
    // A null loader is refused here because the parse loops call the loaders without a check.
    for (const auto& loader : loaders_)
        if (!loader) throw ArgumentNullError("loaders", "A package loader is missing.");
    // Added last, so a loader from the caller gets the first chance at a file that the zip loader
    // would also accept.
    loaders_.push_back(std::make_unique<ZipPackageLoader>());
}

// Dispose raises the first failure of a package; here it is logged instead, since an exception
// leaving a destructor would end the program.
ContentFileSystem::~ContentFileSystem() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        try {
            WriteLogError(FileSystemLogChannel, error);
        } catch (...) {
            // No sink to report to; a destructor cannot do more.
        }
    }
}

// The returned pointers keep the package objects alive, but a later Unmount or Dispose still
// disposes the packages this file system owns.
std::vector<std::shared_ptr<ContentPackage>> ContentFileSystem::MountedPackages() const {
    std::vector<std::shared_ptr<ContentPackage>> result;
    result.reserve(mounts_.Count());
    for (const auto& [key, state] : mounts_) result.push_back(state.package);
    return result;
}

void ContentFileSystem::MountByName(std::string_view name, std::optional<std::string> explicitName) {
    if (!name.starts_with('~')) {
        MountByNameRequired(name, std::move(explicitName));
        return;
    }
    // The '~' goes before the name is resolved, so "~$id" is an optional mount by id.
    name.remove_prefix(1);
    try {
        MountByNameRequired(name, std::move(explicitName));
    } catch (const std::exception& error) {
        // Optional packages may be absent; say why it was skipped all the same.
        WriteLogLine(FileSystemLogChannel,
                     fmt::format("Optional package '{}' was not mounted: {}", name, error.what()));
    }
}

void ContentFileSystem::MountByNameRequired(std::string_view name, std::optional<std::string> explicitName) {
    std::shared_ptr<ContentPackage> package;
    // A name with '$' is looked up only in the catalogue; it never falls back to a directory or
    // file of that name.
    bool byId = name.starts_with('$');
    if (byId) {
        std::string_view id = name.substr(1);
        if (installedPackages_ != nullptr) package = installedPackages_->FindPackage(id);
        if (!package) {
            std::vector<std::string> ids;
            if (installedPackages_ != nullptr) ids = installedPackages_->InstalledIds();
            throw InvalidOperationError(fmt::format("No installed content set has the id '{}'. Installed ids: {}.", id,
                                                    ids.empty() ? "none" : fmt::format("{}", fmt::join(ids, ", "))));
        }
    } else {
        package = OpenPackage(name);
        if (!package) throw InvalidOperationError(fmt::format("'{}' cannot be opened as a content package.", name));
    }
    // Recorded before the pointer is moved into Mount, and once per package however often it is
    // mounted, so the single erase in Unmount clears the mark.
    if (byId && !IsIdMounted(package.get())) idMounted_.push_back(package);
    Mount(std::move(package), std::move(explicitName));
}

void ContentFileSystem::Mount(std::shared_ptr<ContentPackage> package, std::optional<std::string> explicitName) {
    if (!package) throw ArgumentNullError("package");
    ContentPackage* raw = package.get();
    // Read before any table changes, so a failure to list the contents leaves the mounts as they
    // were.
    std::vector<std::string> names = raw->Contents();
    if (MountState* state = mounts_.Find(raw)) {
        ++state->count;
    } else {
        mounts_.Add(raw, MountState{package, 1});
        // Two mounts under one explicit name: the later one takes the name.
        if (explicitName) explicitNames_.Set(std::move(*explicitName), raw);
    }
    // Moving the package to the end of each list makes it the preferred
    // holder of every name it has.
    for (const std::string& name : names) {
        // Erasing before adding also keeps a name that Contents gives twice down to one entry.
        // With A and then B mounted, a shared name has the list A, B; mounting A again makes it B,
        // A, and A serves the name.
        PackageList& list = index_[name];
        EraseAll(list, raw);
        list.push_back(raw);
    }
}

bool ContentFileSystem::Unmount(const ContentPackage* package) {
    MountState* state = mounts_.Find(package);
    if (state == nullptr) return false;
    // Taking back one of several mounts changes only the count: the package keeps its explicit
    // name and its place in the lists.
    if (state->count > 1) {
        --state->count;
        return true;
    }
    // Keeps the package alive while the tables let go of it, and until Dispose below has run. The
    // state pointer must not be used after mounts_.Remove.
    std::shared_ptr<ContentPackage> owned = std::move(state->package);
    // A package's Contents may have changed since it was mounted, so every
    // list is searched, not only those of its present names.
    for (auto it = index_.begin(); it != index_.end();) {
        EraseAll(it->second, package);
        it = it->second.empty() ? index_.erase(it) : std::next(it);
    }
    mounts_.Remove(package);
    // The names are collected first, because removing entries during the walk would change the map
    // being walked.
    std::vector<std::string> names;
    for (const auto& [name, holder] : explicitNames_)
        if (holder == package) names.push_back(name);
    for (const std::string& name : names) explicitNames_.Remove(name);
    // The mark decides who disposes the package. This comes last, so an exception from the
    // package's Dispose leaves it fully unmounted.
    auto idMounted =
        std::find_if(idMounted_.begin(), idMounted_.end(), [package](const auto& p) { return p.get() == package; });
    if (idMounted != idMounted_.end())
        idMounted_.erase(idMounted); // the installed-package catalogue owns it
    else
        owned->Dispose();
    return true;
}

// Changes capacity only, never which package serves a name. The call rehash(0) lets the table
// choose a bucket count for its present size.
void ContentFileSystem::TrimExcess() {
    mounts_.ShrinkToFit();
    explicitNames_.ShrinkToFit();
    idMounted_.shrink_to_fit();
    for (auto& [name, list] : index_) list.shrink_to_fit();
    index_.rehash(0);
}

void ContentFileSystem::Dispose() {
    // Collected before the tables are cleared, because IsIdMounted reads idMounted_. The tables
    // are then empty before any package is disposed, and a second Dispose finds nothing to do.
    std::vector<std::shared_ptr<ContentPackage>> owned;
    for (const auto& [key, state] : mounts_)
        if (!IsIdMounted(key)) owned.push_back(state.package);
    index_.clear();
    mounts_.Clear();
    explicitNames_.Clear();
    idMounted_.clear();
    // Every package is released even when one fails; the first failure is
    // raised afterwards.
    std::exception_ptr firstError;
    // Runs against the order of first mounting, so a package opened out of an earlier mounted one
    // is disposed before its holder.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        try {
            (*it)->Dispose();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

std::shared_ptr<ContentPackage> ContentFileSystem::OpenPackage(std::string_view name) {
    std::string expanded = ResolveDirectoryTokens(name);
    // A zero byte would end the path early for the system.
    constexpr char notInDirectories[] = {PackageSeparator, '\0'};
    // The length 2 is passed explicitly, since a view made from the bare array would stop at the
    // zero byte and not search for it.
    if (!expanded.empty() && expanded.find_first_of(std::string_view(notInDirectories, 2)) == std::string::npos) {
        // With an error code the check does not throw on a file system error; the name then counts
        // as no directory and the package lookups follow.
        std::error_code error;
        if (std::filesystem::is_directory(expanded, error)) return std::make_shared<FolderPackage>(expanded);
    }
    std::shared_ptr<ContentPackage> holder;
    std::string fileName;
    // From here on the name is used as given, without expanded tokens. A null result from the
    // holder is passed on and means that the file is no package.
    if (TryGetPackageContaining(name, holder, fileName)) return holder->OpenPackage(fileName, this);
    std::unique_ptr<Stream> stream;
    // TryGetPackageContaining has already covered explicit packages and the index, so what is left
    // for TryOpen to find is a plain name that no package listed when it was mounted.
    if (TryOpen(name, stream)) {
        std::shared_ptr<ContentPackage> package;
        if (TryParsePackage(stream, name, package)) return package;
        // The loaders leave a stream they refuse with the caller, so it is closed here.
        stream->Close();
        return nullptr;
    }
    throw FileNotFoundError(fmt::format("Could not find a content package or file named '{}'.", name),
                            std::string(name));
}

bool ContentFileSystem::TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const {
    stream.reset();
    std::optional<PackagePart> part = SplitPackagePart(name);
    if (part) {
        // If the explicit package has no stream for the file, the search goes on with the whole
        // name, '|' included, in the index.
        if (ContentPackage* package = ExplicitPackage(part->package)) {
            stream = package->GetStream(part->file);
            if (stream) return true;
        }
    }
    if (ContentPackage* holder = LastIndexedHolder(name)) stream = holder->GetStream(name);
    // A name with a package part stops here even when nothing was found; only plain names reach
    // the scan.
    if (part || stream) return stream != nullptr;
    // A plain name no package listed: a package may still hold it (files
    // added to a writable package after it was mounted).
    for (std::size_t i = mounts_.Count(); i-- > 0;) {
        ContentPackage* package = mounts_.At(i).second.package.get();
        if (package->Contains(name)) {
            stream = package->GetStream(name);
            break;
        }
    }
    return stream != nullptr;
}

std::unique_ptr<Stream> ContentFileSystem::Open(std::string_view name) const {
    std::unique_ptr<Stream> stream;
    if (TryOpen(name, stream)) return stream;
    // A package's id is its folder's name: a copy in a folder of another
    // name no longer answers to the id its own files are named with.
    std::optional<PackagePart> part = SplitPackagePart(name);
    // This longer message is for a package part that matches no mounted name while other packages
    // do have names; other failures get the short message below.
    if (part && ExplicitPackage(part->package) == nullptr && !explicitNames_.Empty()) {
        std::vector<std::string> names;
        for (const auto& [mounted, holder] : explicitNames_) names.push_back(mounted);
        throw FileNotFoundError(
            fmt::format("Could not find the content file '{}': no package is mounted as '{}' (the content is '{}', "
                        "and the packages mounted by name are {}). A package's id is the name of its folder: a "
                        "package whose files are named '{}{}...' must be in a folder named '{}'.",
                        name, part->package, contentId_, fmt::join(names, ", "), part->package, PackageSeparator,
                        part->package),
            std::string(name));
    }
    throw FileNotFoundError(fmt::format("Could not find the content file '{}'.", name), std::string(name));
}

// Does not scan the packages as TryOpen does, so a plain name added after mounting gives false
// here although TryOpen may open it.
bool ContentFileSystem::Exists(std::string_view name) const {
    if (std::optional<PackagePart> part = SplitPackagePart(name)) {
        ContentPackage* package = ExplicitPackage(part->package);
        if (package != nullptr && package->Contains(part->file)) return true;
    }
    auto it = index_.find(name);
    return it != index_.end() && !it->second.empty();
}

bool ContentFileSystem::TryGetPackageContaining(std::string_view name, std::shared_ptr<ContentPackage>& package,
                                                std::string& fileName) const {
    package.reset();
    fileName.clear();
    if (std::optional<PackagePart> part = SplitPackagePart(name)) {
        // The explicit package is returned without asking whether it holds the file, so true does
        // not promise that the file exists. For "base|a.txt" the file name is "a.txt"; a hit in
        // the index gives the whole name back.
        if (ContentPackage* holder = ExplicitPackage(part->package)) {
            package = Shared(holder);
            fileName = part->file;
            return true;
        }
    }
    ContentPackage* holder = LastIndexedHolder(name);
    if (holder == nullptr) return false;
    package = Shared(holder);
    fileName = name;
    return true;
}

bool ContentFileSystem::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name,
                                        std::shared_ptr<ContentPackage>& package) {
    package.reset();
    for (const auto& loader : loaders_)
        if (loader->TryParsePackage(stream, name, this, package)) return true;
    return false;
}

bool ContentFileSystem::TryParseNestedPackage(std::unique_ptr<Stream>& stream, std::string_view name,
                                              const PackageReadContext& context,
                                              std::shared_ptr<ContentPackage>& package) {
    // Both argument checks come before the reset, so when one of them throws, the caller's package
    // pointer is unchanged.
    if (!stream) throw ArgumentNullError("stream");
    if (!context.Policy()) throw InvalidOperationError("Nested packages are read only under a resource policy.");
    package.reset();
    context.ThrowIfStopped();
    for (const auto& loader : loaders_) {
        // A loader that cannot read under a context is skipped, so it never sees a nested stream
        // outside the resource policy.
        auto* nested = dynamic_cast<NestedPackageLoader*>(loader.get());
        if (nested != nullptr && nested->TryParsePackage(stream, name, this, context, package)) return true;
    }
    return false;
}

// A package whose explicit name was taken over by a later mount is no longer found under it, and
// gives none if it has no other name.
std::optional<std::string> ContentFileSystem::MountedName(const ContentPackage* package) const {
    for (const auto& [name, holder] : explicitNames_)
        if (holder == package) return name;
    return std::nullopt;
}

bool ContentFileSystem::IsForeignName(std::string_view name) const {
    // The size test keeps the index in range. For the content id "base", "base|a.txt" is not
    // foreign, but "base2|a.txt" and "base" are.
    return !(name.size() > contentId_.size() && name.starts_with(contentId_) &&
             name[contentId_.size()] == PackageSeparator);
}

// Walks down from the root one element at a time, listing each directory and settling on one
// spelling before going deeper.
std::optional<std::string> ContentFileSystem::ResolveCaseInsensitivePath(std::string_view path) {
    namespace fs = std::filesystem;
    fs::path input{std::string(path)};
    if (!input.has_root_directory()) return std::nullopt;
    fs::path current = input.root_path();
    for (const fs::path& element : input.relative_path()) {
        std::string segment = element.string();
        // A trailing separator yields an empty element. An element ".." is not skipped, and as
        // directory listings leave it out, a path with one gives none.
        if (segment.empty() || segment == ".") continue;
        std::error_code error;
        // Listing fails when the path so far is a file or cannot be read, and the whole path then
        // counts as not found.
        fs::directory_iterator entries(current, error);
        if (error) return std::nullopt;
        // Listing order differs between file systems, so among several
        // spellings the exact one wins, then the ordinal first.
        std::optional<std::string> match;
        for (const fs::directory_entry& entry : entries) {
            std::string candidate = entry.path().filename().string();
            if (candidate == segment) {
                match = std::move(candidate);
                break;
            }
            // For the segment "Maps" with "maps" and "MAPS" on disk, "MAPS" is taken in either
            // listing order, since 'M' sorts before 'm'.
            if (EqualsIgnoringCase(candidate, segment) && (!match || candidate < *match)) match = std::move(candidate);
        }
        if (!match) return std::nullopt;
        current /= *match;
    }
    return current.string();
}

ContentPackage* ContentFileSystem::ExplicitPackage(std::string_view packagePart) const {
    ContentPackage* const* package = explicitNames_.Find(packagePart);
    return package != nullptr ? *package : nullptr;
}

ContentPackage* ContentFileSystem::LastIndexedHolder(std::string_view name) const {
    auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    // Goes from the last mounted holder back. Each is asked again, because its contents may have
    // changed since the index was filled.
    for (auto holder = it->second.rbegin(); holder != it->second.rend(); ++holder)
        if ((*holder)->Contains(name)) return *holder;
    return nullptr;
}

// The package must be mounted. Callers pass pointers from index_ or explicitNames_, which Unmount
// clears along with mounts_.
std::shared_ptr<ContentPackage> ContentFileSystem::Shared(const ContentPackage* package) const {
    return mounts_.Get(package).package;
}

bool ContentFileSystem::IsIdMounted(const ContentPackage* package) const {
    return std::any_of(idMounted_.begin(), idMounted_.end(), [package](const auto& p) { return p.get() == package; });
}

} // namespace Veltor
