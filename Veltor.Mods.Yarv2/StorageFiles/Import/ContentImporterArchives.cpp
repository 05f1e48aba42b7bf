// The importer's work on legacy archives: probing, finding and extracting
// the required entries, sizing an import and checking a selection.

#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImporter.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ImportFileAccess.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <filesystem>

#include <fcntl.h>

namespace Veltor::Yarv2 {

namespace {

// The names an archive reader of the importer hashes: the extended entry
// names and the two extra ones.
const std::vector<std::string>& ImporterReaderNames() {
    // Built once, on the first call, and shared by every reader after that; C++ makes the
    // initialization of a local static safe when several threads arrive together. It holds 25
    // names, the 23 extended ones and the 2 extra ones.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all(ContentImporter::ExtendedEntryNames.begin(),
                                     ContentImporter::ExtendedEntryNames.end());
        all.insert(all.end(), ContentImporter::ReaderExtraNames.begin(), ContentImporter::ReaderExtraNames.end());
        return all;
    }();
    return names;
}

// An open archive that is disposed, with the file under it, on every exit.
class OpenedImportArchive {
public:
    // Takes over the stream and reads the index at once. Data that does not read as an archive
    // throws here, so a constructed object is itself the proof of readability that ProbeArchive
    // and FindInMainArchives rely on.
    OpenedImportArchive(std::unique_ptr<Stream> stream, std::string_view name)
        : archive_(ReadNamed(std::move(stream), name)) {}
    ~OpenedImportArchive() { archive_->Dispose(); }
    // A copy would share archive_, and both destructors would then dispose the same index.
    OpenedImportArchive(const OpenedImportArchive&) = delete;
    OpenedImportArchive& operator=(const OpenedImportArchive&) = delete;

    // The reference is good only while this object lives, so entry streams taken through it have
    // to be used inside its scope.
    Common::ArchiveIndex& Get() const { return *archive_; }

private:
    // Errors of bad data name the archive they came from.
    static std::shared_ptr<Common::ArchiveIndex> ReadNamed(std::unique_ptr<Stream> stream, std::string_view name) {
        try {
            // Entries opened as nested archives by FindInMainArchives come through here too, with
            // the same top-level context and names as a file on disk.
            return Common::ArchiveIndex::Read(std::move(stream), std::string(name), ImporterReaderNames(),
                                              Common::TopLevelLegacyReadContext(),
                                              Common::StandInArchiveKeyScheme::Instance());
        } catch (...) {
            RethrowNamingSource(name);
        }
    }

    std::shared_ptr<Common::ArchiveIndex> archive_;
};

// Adds a slash only where one is needed: "a" and "b" give "a/b", "a/" and "b" also give "a/b", and
// an empty directory gives just "b".
std::string JoinImportPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

// Signed overflow is undefined in C++, so the builtin detects it and a sum that does not fit
// throws instead of passing for a small size.
int64_t CheckedImportSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw OverflowError("The import's byte count overflowed.");
    return sum;
}

// Runs a check and answers false for the failures IsGuardedFailure accepts; anything else travels
// on unchanged. The caller cannot tell a guarded failure from a plain false.
template <class Body>
bool Guarded(Body body) {
    try {
        return body();
    } catch (...) {
        if (ContentImporter::IsGuardedFailure(std::current_exception())) return false;
        throw;
    }
}

} // namespace

// False means only that nothing is at the path. A file that does not read as an archive throws,
// and it is the Guarded call in IsCompleteContent that can turn this into false.
bool ContentImporter::ProbeArchive(const std::string& path, std::string_view archiveName) {
    if (KindAtPath(path) == PathKind::None) return false;
    const OpenedImportArchive archive(OpenUserFileStream(path), archiveName);
    return true;
}

// The first main archive that has the entry decides. If its copy does not read as an archive, the
// exception leaves the loop and the second archive is not tried.
bool ContentImporter::FindInMainArchives(const std::string& directory, std::string_view entryName) {
    for (const std::string_view main : MainArchiveNames) {
        const OpenedImportArchive archive(OpenUserFileStream(JoinImportPath(directory, main)), main);
        std::unique_ptr<Stream> entry = archive.Get().GetStream(entryName);
        if (!entry) continue;
        // An empty copy in the first archive is no copy: the second is not
        // asked to make up for it.
        if (entry->Length() == 0) return false;
        // Declared after the outer archive, so it is disposed first, while the archive its stream
        // came from is still open.
        const OpenedImportArchive nested(std::move(entry), entryName);
        return true;
    }
    return false;
}

bool ContentImporter::IsCompleteContent(const std::string& directory) {
    return Guarded([&] {
        if (directory.empty()) return false;
        if (KindAtPath(JoinImportPath(directory, MarkerFileName)) != PathKind::File) return false;
        // Both main archives are proved readable before the loop below, which may look inside them
        // for entries that have no loose file.
        for (const std::string_view main : MainArchiveNames)
            if (!ProbeArchive(JoinImportPath(directory, main), main)) return false;
        for (const std::string_view name : ArchiveEntryNames) {
            const std::string loose = JoinImportPath(directory, name);
            // Whatever stands loose under the name takes precedence: a damaged loose "maps.dat"
            // fails the check even when a main archive holds a good one.
            const bool found =
                KindAtPath(loose) != PathKind::None ? ProbeArchive(loose, name) : FindInMainArchives(directory, name);
            if (!found) return false;
        }
        return true;
    });
}

bool ContentImporter::IsInstalled(const std::string& importRoot) {
    return Guarded([&] {
        if (importRoot.empty()) return false;
        const std::string root = std::filesystem::absolute(importRoot).lexically_normal().string();
        if (KindAtPath(root) != PathKind::Directory) return false;
        const OwnedDescriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.IsOpen()) return false;
        FileLock lock = FileLock::OpenAt(folder.Get(), LockFileName);
        // An import that holds the folder is about to change the content.
        if (!lock.TryAcquire()) return false;
        const std::string content = JoinImportPath(root, ContentDirectoryName);
        // Has to run under the lock and before the check. In the middle of a running swap the
        // target is missing and the backup present, which looks just like an interrupted one;
        // without the lock the old content would be moved back into a live import.
        RestoreBackup(content, JoinImportPath(root, BackupDirectoryName));
        return IsCompleteContent(content);
    });
}

void ContentImporter::ExtractMissing(const std::string& archivePath, const std::string& outputDirectory,
                                     std::span<const std::string_view> entryNames) {
    if (KindAtPath(archivePath) == PathKind::None) return;
    const OpenedImportArchive archive(OpenUserFileStream(archivePath), FileNameOf(archivePath));
    std::vector<uint8_t> buffer(CopyBufferSize);
    for (const std::string_view name : entryNames) {
        // The names come from the fixed tables, never from the archive.
        const std::string target = JoinImportPath(outputDirectory, name);
        // Files already in the folder win over archive entries, and for the same reason an entry
        // taken from the first main archive is not replaced by the second.
        if (KindAtPath(target) != PathKind::None) continue;
        std::unique_ptr<Stream> entry = archive.Get().GetStream(name);
        if (!entry) continue;
        const OwnedDescriptor file = CreateNewFile(target);
        // The declared length bounds the copy. With full reads, 150000 bytes arrive as 65536,
        // 65536 and 18928. An entry of length 0 skips the loop and leaves an empty file, which
        // still counts as present for the next archive.
        int64_t left = entry->Length();
        while (left > 0) {
            const auto piece =
                std::span<uint8_t>(buffer).first(static_cast<size_t>(std::min<int64_t>(left, buffer.size())));
            const int32_t got = entry->Read(piece);
            // Without this a stream that ends early would keep the loop running forever, since
            // left would no longer shrink.
            if (got <= 0) throw EndOfStreamError(fmt::format("The entry '{}' ended before its length.", name));
            WriteAll(file.Get(), piece.data(), static_cast<size_t>(got), target);
            // A read may return less than was asked for, so only the bytes received are counted.
            left -= got;
        }
        SyncFile(file.Get(), target);
    }
}

// The order of the archives sets which copy of an entry is used. Only the 20 required names are
// extracted; the three further extended names are known to the readers but not written out.
void ContentImporter::ExtractRequiredFromArchives(const std::string& directory) {
    for (const std::string_view main : MainArchiveNames)
        ExtractMissing(JoinImportPath(directory, main), directory, RequiredEntryNames);
}

// Adds up the declared lengths of the entries found and puts their names into the collector, so
// that BytesToExtract does not count them again in the next archive. Names the archive lacks add
// nothing and stay out of the collector.
int64_t ContentImporter::SumEntrySizes(const std::string& archivePath, std::span<const std::string> entryNames,
                                       NameSet& collector) {
    const OpenedImportArchive archive(OpenUserFileStream(archivePath), FileNameOf(archivePath));
    int64_t total = 0;
    for (const std::string& name : entryNames) {
        const std::unique_ptr<Stream> entry = archive.Get().GetStream(name);
        if (!entry) continue;
        total = CheckedImportSum(total, entry->Length());
        collector.insert(name);
    }
    return total;
}

// Predicts what ExtractRequiredFromArchives will write, without writing: only names absent from
// both the selection and the carried files count.
int64_t ContentImporter::BytesToExtract(std::span<const std::string> loosePaths, std::span<const CarriedFile> carried) {
    NameMap byName;
    // Carried files go in first so that a selected file of the same name replaces them below. A
    // name with a separator lies in a subfolder and cannot stand for a required entry.
    for (const auto& [path, name] : carried)
        if (HasNoSeparator(name)) byName[std::string(FileNameOf(name))] = path;
    for (const std::string& path : loosePaths) byName[CanonicalFileName(path)] = path;
    NameSet available;
    for (const auto& entry : byName) available.insert(entry.first);
    int64_t total = 0;
    for (const std::string_view main : MainArchiveNames) {
        const auto found = byName.find(std::string(main));
        if (found == byName.end()) continue;
        // Rebuilt for each archive because the previous pass adds to the available names. If both
        // archives hold an absent "tiles.dat", of 40 and 60 bytes, only the first 40 are counted,
        // as extraction skips the second.
        std::vector<std::string> candidates;
        for (const std::string_view name : RequiredEntryNames)
            if (!available.contains(name)) candidates.emplace_back(name);
        total = CheckedImportSum(total, SumEntrySizes(found->second, candidates, available));
    }
    return total;
}

// Returns the first failure met, going through the selection in its order, and nothing when the
// import may proceed. The space check comes last because it needs every length.
std::optional<ImportCheckFailure> ContentImporter::ValidateImportSet(const ContentImportRequest& request,
                                                                     std::span<const CarriedFile> carried) {
    NameSet seen;
    int64_t total = 0;
    // The total changes only when both the length and the sum succeed; on failure it keeps its
    // value and the caller gives up.
    const auto addLength = [&total](const std::string& path) -> bool {
        try {
            total = CheckedImportSum(total, RegularFileLength(path));
            return true;
        } catch (const Error&) {
            return false;
        }
    };
    const ImportCheckFailure sizeUnknown{4, "The size of the import could not be worked out."};
    for (const std::string& source : request.SourcePaths) {
        const PathKind kind = KindAtPath(source);
        if (kind == PathKind::None || kind == PathKind::Directory)
            return ImportCheckFailure{7, fmt::format("The selected file is missing: {}", source)};
        const std::string name(FileNameOf(source));
        const std::string key = CanonicalFileName(source);
        // Files from different folders collide here when their canonical names match, since both
        // would be stored under one name.
        if (!seen.insert(key).second)
            return ImportCheckFailure{6, fmt::format("Two selected files have the same name: {}", key)};
        const FileRisk risk = ImportRisk(source);
        if (risk == FileRisk::Executable)
            return ImportCheckFailure{3, fmt::format("The selected file is a program: {}", name)};
        if (risk != FileRisk::Allowed)
            return ImportCheckFailure{2, fmt::format("The selected file is of an unsupported kind: {}", name)};
        // The main archives are among the reserved names, so this test never refuses them,
        // whatever their extension.
        if (!IsReservedFileName(name) && IsCategoryExtension(name))
            return ImportCheckFailure{2, fmt::format("The selected file belongs inside an archive: {}", name)};
        if (!addLength(source)) return sizeUnknown;
    }
    for (const auto& file : carried)
        if (!addLength(file.first)) return sizeUnknown;
    int64_t needed = 0;
    try {
        // Copies and extracted entries are added together because the archives stay whole beside
        // what is taken out of them. Files of 1000 bytes with 250 to extract need 1250; exactly
        // 1250 available is enough, 1249 is not.
        needed = CheckedImportSum(total, BytesToExtract(request.SourcePaths, carried));
    } catch (const Error& error) {
        // A main archive that does not read as one cannot be sized.
        return ImportCheckFailure{4, fmt::format("The size of the import could not be worked out: {}", error.what())};
    }
    int64_t available = 0;
    try {
        // A figure given in the request takes precedence, and the volume is then not asked.
        available = request.AvailableBytes ? *request.AvailableBytes : FreeSpaceOf(request.TargetDirectory);
    } catch (const Error&) {
        return sizeUnknown;
    }
    if (available >= needed) return std::nullopt;
    return ImportCheckFailure{
        4, fmt::format("There is not enough space for the import: {} bytes needed, {} available.", needed, available)};
}

} // namespace Veltor::Yarv2
