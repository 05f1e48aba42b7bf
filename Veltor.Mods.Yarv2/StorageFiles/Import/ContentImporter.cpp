/*
 * Runs imports and copies with a digest on background threads, and supplies the file steps around
 * them: name and path tests, risk, free space and a folder swap. Import and CopyWithDigestAsync
 * hand a body to RunOnWorker, whose future carries the body's result or exception. The worker list
 * is shared with the destructor under one lock. The swap moves the target to the backup, then the
 * staged folder to the target, and deletes the backup last; until that deletion RestoreBackup can
 * put the old content back if the target is missing.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImporter.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Import/ImportFileAccess.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Risk/FileRiskClassifier.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Veltor::Yarv2 {

namespace {

// Folds ASCII letters only, independent of the locale; other bytes, such as those of UTF-8
// letters, must match exactly.
char ImporterLower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ImporterEqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return ImporterLower(x) == ImporterLower(y); });
}

// A move that never replaces what stands at the target; IoError on failure.
void MoveWithoutReplacing(const std::string& from, const std::string& to) {
    // With RENAME_NOREPLACE the kernel tests and renames in one step, so something created at the
    // target after an earlier check makes the move fail instead of being overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // Saved at once, because the calls that build the message may change errno.
    const int error = errno;
    throw IoError(fmt::format("Could not move '{}' to '{}': {}", from, to, std::strerror(error)), error);
}

bool IsDirectoryAt(const std::string& path) { return KindAtPath(path) == PathKind::Directory; }

// "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". A trailing slash is not stripped, so
// "/a/b/" gives "/a/b", the folder itself.
std::string ParentFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Removes whatever stands at the path, links as links, folders with all they hold.
void RemoveTree(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw filesystem_error for a failed removal, so
    // callers see it as the IoError that ReplaceDirectory catches. A path that does not exist
    // counts as no error.
    std::filesystem::remove_all(path, error);
    if (error) throw IoError(fmt::format("Could not delete '{}': {}", path, error.message()), error.value());
}

// Removes everything in the folder open as `folder`, each entry opened or
// removed relative to the folder that holds it: links go as links, folders
// with all they hold.
void RemoveContentsAt(int folder, const std::string& shownPath, int depth) {
    constexpr int MaximumDepth = 256;
    // Each level of recursion keeps a descriptor open and uses stack, so the depth is bounded; the
    // folder first passed in has depth 0.
    if (depth > MaximumDepth) throw IoError(fmt::format("The folder '{}' is nested too deeply to delete.", shownPath));
    // The names are collected and the listing closed before anything is removed, since deleting
    // entries during readdir leaves it open which ones are still returned.
    std::vector<std::string> names;
    {
        // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate
        // is listed and the folder stays open for the calls below. Both share one read position,
        // which is why the folder must not have been listed before.
        const int copy = ::dup(folder);
        DIR* listing = copy < 0 ? nullptr : ::fdopendir(copy);
        if (!listing) {
            const int error = errno;
            if (copy >= 0) ::close(copy);
            throw IoError(fmt::format("Could not list '{}': {}", shownPath, std::strerror(error)), error);
        }
        // readdir returns null both at the end and on an error; clearing errno first lets the
        // check after the loop tell the two apart.
        errno = 0;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") names.emplace_back(name);
        }
        const int error = errno;
        ::closedir(listing);
        if (error != 0) throw IoError(fmt::format("Could not list '{}': {}", shownPath, std::strerror(error)), error);
    }
    for (const std::string& name : names) {
        const std::string shown = shownPath + "/" + name;
        struct stat status {};
        // Without following, a link to a folder is seen as a link and unlinked below, so its
        // target is not entered. An entry that has vanished meanwhile is already what the caller
        // wanted.
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;
            throw IoError(fmt::format("Could not delete '{}': {}", shown, std::strerror(errno)), errno);
        }
        int flags = 0;
        if (S_ISDIR(status.st_mode)) {
            // O_NOFOLLOW makes the open fail if the folder was replaced by a link since the status
            // was read.
            OwnedDescriptor child(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!child.IsOpen())
                throw IoError(fmt::format("Could not open the folder '{}': {}", shown, std::strerror(errno)), errno);
            RemoveContentsAt(child.Get(), shown, depth + 1);
            // unlinkat removes a folder only with this flag and only when it is empty, hence after
            // the recursion.
            flags = AT_REMOVEDIR;
        }
        if (::unlinkat(folder, name.c_str(), flags) != 0 && errno != ENOENT)
            throw IoError(fmt::format("Could not delete '{}': {}", shown, std::strerror(errno)), errno);
    }
}

} // namespace

ContentImporter::ContentImporter() : ContentImporter(true) {}

ContentImporter::ContentImporter(bool fullCheck) : ContentImporter(std::make_shared<ContentProbe>(), fullCheck) {}

ContentImporter::ContentImporter(std::shared_ptr<const ContentProbe> probe, bool fullCheck)
    : ContentImporter(std::move(probe), fullCheck, &ContentImporter::DefaultCallback) {}

ContentImporter::ContentImporter(std::shared_ptr<const ContentProbe> probe, bool fullCheck, Callback callback)
    : probe_(std::move(probe)), callback_(std::move(callback)), fullCheck_(fullCheck) {
    // The members are tested because the parameters have already been moved from.
    if (!probe_) throw ArgumentNullError("probe");
    if (!callback_) throw ArgumentNullError("callback");
}

// Stops and joins the running workers before the members go, since an import body works through
// the importer's pointer. The list is swapped out so that the joins happen without the lock, and
// stop is requested from all of them before the first join, so they wind down side by side.
ContentImporter::~ContentImporter() {
    std::vector<Worker> workers;
    {
        const std::lock_guard lock(workersLock_);
        workers.swap(workers_);
    }
    for (Worker& worker : workers) worker.Thread.request_stop();
    // Each jthread joins as it goes.
}

// Starts the body on a thread of its own and returns at once. The future comes from a promise, not
// from std::async, so dropping it does not block the caller.
template <class T, class Body>
std::future<T> ContentImporter::RunOnWorker(std::string_view name, std::stop_token cancellation, Body body) {
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> result = promise->get_future();
    auto done = std::make_shared<std::atomic<bool>>(false);
    const std::lock_guard lock(workersLock_);
    // Finished workers are joined here, so the list holds only running ones.
    std::erase_if(workers_, [](const Worker& worker) { return worker.Done->load(); });
    workers_.push_back(Worker{done, std::jthread([promise, done, body = std::move(body), name = std::string(name),
                                                  cancellation](std::stop_token own) mutable {
                                  SetCurrentThreadName(name);
                                  // Either the caller or the importer going away cancels.
                                  std::stop_source combined;
                                  // A stop_callback runs immediately if stop was already
                                  // requested, so a cancellation made before the thread started
                                  // still arrives. Both callbacks are declared after the source
                                  // they use and are therefore destroyed before it.
                                  const std::stop_callback byCaller(cancellation, [&] { combined.request_stop(); });
                                  const std::stop_callback byOwner(own, [&] { combined.request_stop(); });
                                  // An exception leaving a thread's function would terminate the
                                  // process, so it is stored in the promise and rethrown by the
                                  // future's get.
                                  try {
                                      promise->set_value(body(combined.get_token()));
                                  } catch (...) {
                                      promise->set_exception(std::current_exception());
                                  }
                                  done->store(true);
                              })});
    return result;
}

std::future<std::string> ContentImporter::CopyWithDigestAsync(std::string source, std::string target,
                                                              std::stop_token cancellation) {
    return RunOnWorker<std::string>(
        "storage copy", std::move(cancellation),
        [source = std::move(source), target = std::move(target)](const std::stop_token& token) {
            return CopyWithDigest(source, target, token);
        });
}

std::future<LibraryOptions> ContentImporter::Import(ContentImportRequest request, std::stop_token cancellation) {
    return RunOnWorker<LibraryOptions>(
        "storage import", std::move(cancellation),
        [this, request = std::move(request)](const std::stop_token& token) { return RunImport(request, token); });
}

// --- name and path tests ---

std::string_view ContentImporter::FileNameOf(std::string_view path) noexcept {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Looks at the last path component alone and ignores ASCII case; an empty path is not reserved.
bool ContentImporter::IsReservedFileName(std::string_view path) noexcept {
    if (path.empty()) return false;
    const std::string_view name = FileNameOf(path);
    return std::any_of(ReservedFileNames.begin(), ReservedFileNames.end(),
                       [&](std::string_view reserved) { return ImporterEqualsIgnoringCase(reserved, name); });
}

bool ContentImporter::HasNoSeparator(std::string_view text) noexcept {
    // The platform's separator and its alternative are both '/'.
    return text.find('/') == std::string_view::npos;
}

// Returns the listed spelling for a reserved name in whatever case it came, so variants of one
// name end up as one file name. Other names pass unchanged.
std::string ContentImporter::CanonicalName(std::string_view name) {
    for (const std::string_view reserved : ReservedFileNames)
        if (ImporterEqualsIgnoringCase(reserved, name)) return std::string(reserved);
    return std::string(name);
}

std::string ContentImporter::CanonicalFileName(std::string_view path) { return CanonicalName(FileNameOf(path)); }

// A textual test of the front of the path: "a/b" and "..a" are inside, "..", "../a" and "/a" are
// not. The text must already be normalised, as RelativePath's result is, because a later ".." is
// not looked for.
bool ContentImporter::IsInsideRelative(std::string_view relative) noexcept {
    const std::string_view parent = StorageVocabulary::ParentDirectory;
    if (relative.empty() || relative.front() == '/' || relative == parent) return false;
    return !(relative.size() > parent.size() && relative.substr(0, parent.size()) == parent &&
             relative[parent.size()] == '/');
}

// Works on the text of the paths and does not resolve links; relative input is taken from the
// current directory. From "/a/b" to "/a/c/d" gives "../c/d", and equal paths give ".".
std::string ContentImporter::RelativePath(std::string_view base, std::string_view path) {
    const auto full = [](std::string_view text) {
        return std::filesystem::absolute(std::filesystem::path(text)).lexically_normal();
    };
    std::string relative = full(path).lexically_relative(full(base)).generic_string();
    while (relative.size() > 1 && relative.back() == '/') relative.pop_back();
    return relative;
}

// For the base "/a/b", "/a/b/c" gives "c" and passes, "/a/b" gives "." and does not, and "/a/bc"
// gives "../bc" and does not, although it shares the prefix.
bool ContentImporter::IsStrictlyUnder(std::string_view path, std::string_view baseDirectory) {
    const std::string relative = RelativePath(baseDirectory, path);
    return IsInsideRelative(relative) && relative != StorageVocabulary::CurrentDirectory;
}

bool ContentImporter::HasContent(const std::string& path) {
    return KindAtPath(path) == PathKind::File && RegularFileLength(path) > 0;
}

// Rethrows the stored exception to sort it by type: the listed storage and data failures give
// true, other types and a null pointer give false. The last handler also keeps exceptions from
// leaving this noexcept function, which would end the process.
bool ContentImporter::IsGuardedFailure(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::filesystem::filesystem_error&) {
        return true;
    } catch (const std::system_error&) {
        return true;
    } catch (const IoError&) {
        return true;
    } catch (const EndOfStreamError&) {
        return true;
    } catch (const InvalidDataError&) {
        return true;
    } catch (const ContentError&) {
        return true;
    } catch (const OverflowError&) {
        return true;
    } catch (...) {
        return false;
    }
}

int64_t ContentImporter::FreeSpaceOf(const std::string& path) {
    // The nearest existing folder stands on the volume the path will be on.
    std::filesystem::path probe = std::filesystem::absolute(path).lexically_normal();
    // Climbs to the closest folder that exists: if "/a" exists and "/a/b/c" does not, the space at
    // "/a" is read. The root test ends the loop, because the parent of the root is the root
    // itself.
    while (!probe.empty() && KindAtPath(probe.string()) != PathKind::Directory && probe != probe.root_path())
        probe = probe.parent_path();
    struct statvfs volume {};
    if (::statvfs(probe.c_str(), &volume) != 0) {
        const int error = errno;
        throw IoError(fmt::format("Could not read the free space at '{}': {}", path, std::strerror(error)), error);
    }
    uint64_t bytes = 0;
    // Free blocks for ordinary users times the fragment size, so 1,000 blocks of 4,096 bytes give
    // 4,096,000. A product too large for the signed result is capped instead of turning negative.
    if (__builtin_mul_overflow(static_cast<uint64_t>(volume.f_bavail), static_cast<uint64_t>(volume.f_frsize),
                               &bytes) ||
        bytes > static_cast<uint64_t>(INT64_MAX))
        return INT64_MAX;
    return static_cast<int64_t>(bytes);
}

bool ContentImporter::IsCategoryExtension(std::string_view name) noexcept {
    const std::string_view extension = PathExtension(name);
    return std::any_of(CategoryExtensions.begin(), CategoryExtensions.end(),
                       [&](std::string_view known) { return ImporterEqualsIgnoringCase(known, extension); });
}

FileRisk ContentImporter::ImportRisk(const std::string& path) {
    const FileRisk risk = FileRiskClassifier::ClassifyFile(path);
    // The name lifts only the Unknown verdict and only for a regular file; other verdicts stand
    // even under a reserved name.
    if (risk == FileRisk::Unknown && IsReservedFileName(path) && KindAtPath(path) == PathKind::File) {
        // The classifier found no executable extension or header but no
        // content extension either; the library's own names have none.
        return FileRisk::Allowed;
    }
    return risk;
}

bool ContentImporter::DefaultCallback(std::string_view path) { return IsReservedFileName(path); }

bool ContentImporter::InvokeCallback(const ContentImporter& holder, std::string_view argument) {
    return holder.callback_(argument);
}

// --- the swap ---

std::optional<std::string> ContentImporter::ReplaceDirectory(const std::string& staged, const std::string& target,
                                                             const std::string& backup) {
    // With nothing at the target, as on a first import, the backup step is skipped and the staged
    // folder moves straight in.
    if (KindAtPath(target) != PathKind::None) {
        // A backup left by an interrupted swap would block the move; the
        // target that stands is the newer content.
        DeleteDirectoryIfExists(backup);
        MoveWithoutReplacing(target, backup);
        SyncDirectory(ParentFolderOf(backup));
    }
    // If this move throws, the target is missing and the old content is whole at the backup, which
    // is the state RestoreBackup repairs.
    MoveWithoutReplacing(staged, target);
    // Both renames are on disk before the old content goes: a power loss
    // from here on finds the new content in place.
    SyncDirectory(ParentFolderOf(target));
    // A rename between two folders changes the entries of both, so the staged folder's parent
    // needs its own sync unless it is the one just synced.
    if (ParentFolderOf(staged) != ParentFolderOf(target)) SyncDirectory(ParentFolderOf(staged));
    // A failure here is returned as text and not thrown, so the caller does not mistake a finished
    // swap for a failed one.
    try {
        DeleteDirectoryIfExists(backup);
    } catch (const IoError& error) {
        // The new content is installed; what is left is only the old copy,
        // which the next import removes.
        return fmt::format("The old content was left at '{}': {}", backup, error.what());
    }
    return std::nullopt;
}

// Does nothing when something stands at the target or no backup folder exists, so it can be called
// after a swap that succeeded, or twice. When both exist, the target wins.
void ContentImporter::RestoreBackup(const std::string& target, const std::string& backup) {
    if (KindAtPath(target) != PathKind::None) return;
    if (!IsDirectoryAt(backup)) return;
    MoveWithoutReplacing(backup, target);
    SyncDirectory(ParentFolderOf(target));
}

void ContentImporter::EmptyDirectory(const std::string& directory) {
    // Opened once, its name not followed, then emptied through that handle:
    // a link put in its place after a check by name would be followed by a
    // listing by name.
    OwnedDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen()) {
        const int error = errno;
        // A missing path, a link or something other than a folder leaves nothing to empty, so
        // these return quietly; other errors are thrown.
        if (error == ENOENT || error == ELOOP || error == ENOTDIR) return;
        throw IoError(fmt::format("Could not open the folder '{}': {}", directory, std::strerror(error)), error);
    }
    RemoveContentsAt(folder.Get(), directory, 0);
}

void ContentImporter::DeleteDirectoryIfExists(const std::string& directory) {
    // What is not a folder is left alone. A file at the backup path therefore stays, and the move
    // onto it in ReplaceDirectory fails with IoError.
    if (IsDirectoryAt(directory)) RemoveTree(directory);
}

// --- results ---

LibraryOptions ContentImporter::NewOptions(int32_t kind, std::string message,
                                           const std::map<std::string, ObjectRef>* digests) {
    return LibraryOptions::Create(kind, std::move(message), digests);
}

const EntryListState* ContentImporter::ReportOf(const LibraryOptions& result) noexcept {
    // The cast is unchecked, so the result's value must hold this type or be null. The pointer is
    // borrowed and must not be kept beyond the result.
    return static_cast<const EntryListState*>(result.Value().get());
}

std::optional<std::string> ContentImporter::DigestOf(const LibraryOptions& result, std::string_view storedName) {
    const auto found = result.PropertyMap().find(std::string(storedName));
    // A missing name and a name with a null value both count as no digest. The lookup is exact, so
    // the name must be spelled as it was stored.
    if (found == result.PropertyMap().end() || !found->second) return std::nullopt;
    // Returns a copy that does not depend on the result's lifetime. The unchecked cast relies on
    // the property holding a std::string.
    return *static_cast<const std::string*>(found->second.get());
}

} // namespace Veltor::Yarv2
