// The importer's walks of the installed content, the copy with its digest
// and the import itself.

#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImporter.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ImportFileAccess.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Crypto/RandomBytes.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor::Yarv2 {

namespace {

std::string JoinWalkPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

struct WalkEntry {
    std::string Name;
    PathKind Kind;
};

// The entries of a folder open as `folder`, sorted by their bytes, each
// with what it is (links not followed). The descriptor stays open.
std::vector<WalkEntry> ListWalkFolder(int folder, const std::string& shownPath) {
    const int copy = ::dup(folder);
    if (copy < 0) throw IoError(fmt::format("Could not list '{}': {}", shownPath, std::strerror(errno)), errno);
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        const int error = errno;
        ::close(copy);
        throw IoError(fmt::format("Could not list '{}': {}", shownPath, std::strerror(error)), error);
    }
    std::vector<WalkEntry> entries;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        PathKind kind = PathKind::Other;
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISREG(status.st_mode))
                kind = PathKind::File;
            else if (S_ISDIR(status.st_mode))
                kind = PathKind::Directory;
            else if (S_ISLNK(status.st_mode))
                kind = PathKind::Link;
        }
        entries.push_back({std::string(name), kind});
    }
    const int error = errno;
    ::closedir(listing);
    if (error != 0) throw IoError(fmt::format("Could not list '{}': {}", shownPath, std::strerror(error)), error);
    std::sort(entries.begin(), entries.end(), [](const WalkEntry& a, const WalkEntry& b) { return a.Name < b.Name; });
    return entries;
}

OwnedDescriptor OpenWalkFolder(int parent, const std::string& name, const std::string& shownPath) {
    OwnedDescriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen())
        throw IoError(fmt::format("Could not open the folder '{}': {}", shownPath, std::strerror(errno)), errno);
    return folder;
}

// The size of the regular file `name` in the folder open as `folder`, the
// name not followed; IoError naming `shownPath` otherwise.
int64_t LengthAt(int folder, const std::string& name, const std::string& shownPath) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        throw IoError(fmt::format("Could not read the status of '{}': {}", shownPath, std::strerror(errno)), errno);
    if (!S_ISREG(status.st_mode))
        throw IoError(fmt::format("Could not read '{}': it is not a regular file.", shownPath), EINVAL);
    return static_cast<int64_t>(status.st_size);
}

// The staging id: 16 random bytes as 32 lower-case hexadecimal digits.
std::string NewStagingId() { return BytesToHex(RandomBytes(16), HexCase::Lower); }

void ThrowIfCancelled(const std::stop_token& cancellation) {
    if (cancellation.stop_requested()) throw OperationCanceledError();
}

} // namespace

Generator<std::string> ContentImporter::EnumerateEntries(std::string root) {
    const std::string entries = JoinWalkPath(root, EntriesDirectoryName);
    if (KindAtPath(entries) != PathKind::Directory) co_return;
    const OwnedDescriptor folder = OpenWalkFolder(AT_FDCWD, entries, entries);
    for (const WalkEntry& entry : ListWalkFolder(folder.Get(), entries)) {
        if (entry.Kind != PathKind::Directory) continue;
        const std::string path = JoinWalkPath(entries, entry.Name);
        const bool qualifies = std::all_of(EntryFileNames.begin(), EntryFileNames.end(), [&](std::string_view name) {
            return KindAtPath(JoinWalkPath(path, name)) == PathKind::File;
        });
        if (qualifies) co_yield path;
    }
}

Generator<ContentImporter::CarriedFile> ContentImporter::EnumerateSourceFiles(std::string root, NameSet namesToSkip,
                                                                              NameSet pathsToSkip) {
    if (KindAtPath(root) != PathKind::Directory) co_return;
    const bool hasMain = namesToSkip.contains(MainArchiveNames[0]) || namesToSkip.contains(MainArchiveNames[1]);
    std::vector<std::string> entryDirs;
    for (const std::string& entry : EnumerateEntries(root)) entryDirs.push_back(entry);

    // One open folder a level of the current path, so the walk holds as many
    // descriptors as the tree is deep, each folder listed once.
    struct Frame {
        OwnedDescriptor Folder;
        std::string Relative;
        std::vector<WalkEntry> Entries;
        size_t Next = 0;
    };
    std::vector<Frame> path;
    {
        OwnedDescriptor top = OpenWalkFolder(AT_FDCWD, root, root);
        std::vector<WalkEntry> entries = ListWalkFolder(top.Get(), root);
        path.push_back({std::move(top), std::string(), std::move(entries)});
    }
    while (!path.empty()) {
        Frame& current = path.back();
        if (current.Next == current.Entries.size()) {
            path.pop_back();
            continue;
        }
        const WalkEntry entry = current.Entries[current.Next++];
        const std::string relativeName = current.Relative.empty() ? entry.Name : current.Relative + "/" + entry.Name;
        if (entry.Kind == PathKind::Directory) {
            const std::string shown = JoinWalkPath(root, relativeName);
            OwnedDescriptor folder = OpenWalkFolder(current.Folder.Get(), entry.Name, shown);
            std::vector<WalkEntry> entries = ListWalkFolder(folder.Get(), shown);
            path.push_back({std::move(folder), relativeName, std::move(entries)});
            continue;
        }
        // Links, FIFOs, sockets and devices are not content.
        if (entry.Kind != PathKind::File) continue;
        std::string relative = relativeName;
        if (!IsInsideRelative(relative)) continue;
        const std::string full = JoinWalkPath(root, relative);
        const bool top = HasNoSeparator(relative);
        const bool underEntry = std::any_of(entryDirs.begin(), entryDirs.end(),
                                            [&](const std::string& dir) { return IsStrictlyUnder(full, dir); });
        if (top) relative = CanonicalName(entry.Name);
        if (pathsToSkip.contains(relative)) continue;
        if (top) {
            if (namesToSkip.contains(entry.Name)) continue;
            const auto sameName = [&](std::string_view name) {
                return !ContentProbe::NameOrder{}(name, entry.Name) && !ContentProbe::NameOrder{}(entry.Name, name);
            };
            if (hasMain && std::any_of(RequiredEntryNames.begin(), RequiredEntryNames.end(), sameName)) continue;
        }
        const FileRisk risk = ImportRisk(full);
        if (underEntry) {
            if (risk == FileRisk::Executable)
                throw InvalidDataError(fmt::format("An entry folder holds a program: {}", relative));
            CarriedFile carried{full, relative};
            co_yield carried;
        } else if (risk == FileRisk::Allowed && LengthAt(current.Folder.Get(), entry.Name, full) > 0) {
            CarriedFile carried{full, relative};
            co_yield carried;
        }
    }
}

std::string ContentImporter::CopyWithDigest(const std::string& source, const std::string& target,
                                            const std::stop_token& cancellation) {
    return CopyWithDigest(OpenUserFile(source), source, target, cancellation);
}

std::string ContentImporter::CopyWithDigest(OwnedDescriptor source, const std::string& shownSource,
                                            const std::string& target, const std::stop_token& cancellation) {
    IncrementalDigest digest;
    const OwnedDescriptor from = std::move(source);
    const OwnedDescriptor to = CreateNewFile(target);
    std::vector<uint8_t> buffer(CopyBufferSize);
    for (;;) {
        ThrowIfCancelled(cancellation);
        const ssize_t got = ::read(from.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            throw IoError(fmt::format("Could not read '{}': {}", shownSource, std::strerror(error)), error);
        }
        if (got == 0) break;
        digest.Append(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(got)));
        WriteAll(to.Get(), buffer.data(), static_cast<size_t>(got), target);
    }
    // A staged copy must be whole on disk before the swap publishes it.
    SyncFile(to.Get(), target);
    return digest.HexSoFar();
}

LibraryOptions ContentImporter::RunImport(const ContentImportRequest& request,
                                          const std::stop_token& cancellation) const {
    if (cancellation.stop_requested())
        return NewOptions(KindCancelled, "The import was cancelled before it started.", nullptr);
    const std::string root = std::filesystem::absolute(request.TargetDirectory).lexically_normal().string();
    if (KindAtPath(root) == PathKind::Directory) return ImportLocked(request, root, cancellation);
    // A new target: nothing is there to repair or carry, so the selection is
    // checked before the folder is made; then the import runs again under
    // the lock, in case another made the folder meanwhile.
    if (const auto failure = ValidateImportSet(request, {}))
        return NewOptions(failure->Kind, failure->Message, nullptr);
    EnsureDirectories(root);
    return ImportLocked(request, root, cancellation);
}

LibraryOptions ContentImporter::ImportLocked(const ContentImportRequest& request, const std::string& root,
                                             const std::stop_token& cancellation) const {
    const OwnedDescriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen())
        throw IoError(fmt::format("Could not open the folder '{}': {}", root, std::strerror(errno)), errno);
    FileLock lock = FileLock::OpenAt(folder.Get(), LockFileName);
    if (!lock.TryAcquire()) return NewOptions(KindBusy, "Another import into this folder is running.", nullptr);

    const std::string content = JoinWalkPath(root, ContentDirectoryName);
    const std::string backup = JoinWalkPath(root, BackupDirectoryName);
    const std::string stagingRoot = JoinWalkPath(root, StagingRootName);
    const std::string staging = JoinWalkPath(stagingRoot, NewStagingId());
    std::map<std::string, ObjectRef> digests;

    RestoreBackup(content, backup);
    EmptyDirectory(stagingRoot);

    NameSet names;
    NameSet carriedNames{std::string(MarkerFileName)};
    bool anySpecial = false;
    for (const std::string& source : request.SourcePaths) {
        names.insert(std::string(FileNameOf(source)));
        carriedNames.insert(CanonicalFileName(source));
        anySpecial = anySpecial || InvokeCallback(*this, source);
    }
    const bool withMain = names.contains(MainArchiveNames[0]) && names.contains(MainArchiveNames[1]);
    std::vector<CarriedFile> plan;
    if (withMain || anySpecial)
        for (const CarriedFile& file : EnumerateSourceFiles(content, names, carriedNames)) plan.push_back(file);

    if (const auto failure = ValidateImportSet(request, plan))
        return NewOptions(failure->Kind, failure->Message, nullptr);

    EnsureDirectory(stagingRoot);
    EnsureDirectory(staging);
    // The walk listed the content through folder handles; the copies open
    // it the same way, one component at a time from the content folder, so
    // a folder swapped for a link since the listing is not followed.
    OwnedDescriptor contentFolder;
    if (!plan.empty()) contentFolder = OpenWalkFolder(AT_FDCWD, content, content);
    for (const auto& [path, stored] : plan) {
        ThrowIfCancelled(cancellation);
        const std::string target = JoinWalkPath(staging, stored);
        EnsureDirectories(target.substr(0, target.find_last_of('/')));
        const std::string below = path.substr(std::min(path.size(), content.size() + 1));
        CopyWithDigest(OpenUserFileBelow(contentFolder.Get(), below, path), path, target, cancellation);
    }
    for (const std::string& source : request.SourcePaths) {
        ThrowIfCancelled(cancellation);
        // Stored under the table's spelling, so a reserved name typed in
        // another case is found by every later step on this file system.
        const std::string stored = CanonicalFileName(source);
        const std::string target = JoinWalkPath(staging, stored);
        digests[stored] = std::make_shared<const std::string>(CopyWithDigest(source, target, cancellation));
    }
    ExtractRequiredFromArchives(staging);

    // A staged file that does not read as an archive is as good as missing:
    // the user hears which one, rather than an error.
    const auto readable = [&](std::string_view name) {
        try {
            return ProbeArchive(JoinWalkPath(staging, name), name);
        } catch (...) {
            if (IsGuardedFailure(std::current_exception())) return false;
            throw;
        }
    };
    const auto missing = std::find_if_not(StagedArchiveNames.begin(), StagedArchiveNames.end(), readable);
    if (missing != StagedArchiveNames.end()) {
        auto report = std::make_shared<const EntryListState>(probe_->ProbeDirectory(staging));
        DeleteDirectoryIfExists(staging);
        return LibraryOptions(0, KindIncomplete, fmt::format("The content lacks the file '{}'.", *missing), report,
                              &digests);
    }

    const std::string marker = JoinWalkPath(staging, MarkerFileName);
    SyncFile(CreateNewFile(marker).Get(), marker);
    auto report = std::make_shared<const EntryListState>(fullCheck_ ? probe_->VerifyDirectory(staging)
                                                                    : probe_->ProbeDirectory(staging));
    if (report->A() == 2) {
        // Every staged file was flushed as it was written; now the folders
        // that name them, then the staging root that names the staged folder,
        // so that the rename publishes content that is whole on disk.
        SyncDirectoryTree(staging);
        SyncDirectory(stagingRoot);
        std::optional<std::string> leftover = ReplaceDirectory(staging, content, backup);
        return LibraryOptions(1, KindNone, std::move(leftover).value_or(std::string()), report, &digests);
    }
    DeleteDirectoryIfExists(staging);
    return LibraryOptions(0, KindIncomplete, "The content was not accepted as complete.", report, &digests);
}

} // namespace Veltor::Yarv2
