#pragma once

// Brings the legacy game's content into the library from files the user
// selected: checks the selection before anything is written, stages a copy
// of it (with what the installed content carries over) in a fresh folder,
// extracts the required entries the selection lacks from the two main
// archives, has the content probe judge the staged folder and swaps it into
// place. Under the import's target folder D:
//
//   D/content        the installed content
//   D/backup         the old content while the new one is moved in
//   D/staging/<id>   one import's staged copy (the id is random)
//   D/.import.lock   held by an import and by IsInstalled, so that two never
//                    act on one folder at once
//
// The asynchronous operations run on workers the importer owns and joins;
// they touch nothing but their own files, so any thread may start them.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImportRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ImportCheckFailure.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ContentProbe.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Risk/FileRisk.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryListState.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/LibraryOptions.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Game/Support/Collections/Generator.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {

namespace ImportNameTables {
template <std::size_t A, std::size_t B>
constexpr std::array<std::string_view, A + B> Joined(const std::array<std::string_view, A>& first,
                                                     const std::array<std::string_view, B>& second) {
    std::array<std::string_view, A + B> out{};
    for (std::size_t i = 0; i < A; ++i) out[i] = first[i];
    for (std::size_t i = 0; i < B; ++i) out[A + i] = second[i];
    return out;
}
} // namespace ImportNameTables

class ContentImporter {
public:
    // A file the new content carries over: its full path and the name it is
    // stored under, relative to the content folder.
    using CarriedFile = std::pair<std::string, std::string>;
    // Decides which selected paths make an import carry the installed
    // content's other files along.
    using Callback = std::function<bool(std::string_view path)>;
    // Dictionaries and sets of file names, ignoring letter case.
    using NameSet = ContentProbe::NameSet;
    using NameMap = std::map<std::string, std::string, ContentProbe::NameOrder>;

    // The import result's kinds besides those of ImportCheckFailure.
    static constexpr int32_t KindNone = 0;
    static constexpr int32_t KindCancelled = 1;
    static constexpr int32_t KindIncomplete = 5;
    // Another import or check holds the target folder's lock.
    static constexpr int32_t KindBusy = 8;

    // The entries the two main archives hold that complete content needs as
    // files of its own.
    static constexpr std::array<std::string_view, 19> BaseEntryNames{
        "art.dat",     "cameo.dat",   "cursors.dat", "effects.dat", "fonts.dat", "loading.dat",  "menu.dat",
        "rules.dat",   "sidebar.dat", "text.dat",    "tiles.dat",   "maps.dat",  "missions.dat", "interface.pal",
        "terrain.pal", "units.pal",   "sound.snd",   "speech.snd",  "theme.snd"};
    static constexpr std::array<std::string_view, 20> RequiredEntryNames =
        ImportNameTables::Joined(BaseEntryNames, std::array<std::string_view, 1>{"desert.dat"});
    static constexpr std::array<std::string_view, 23> ExtendedEntryNames = ImportNameTables::Joined(
        RequiredEntryNames, std::array<std::string_view, 3>{"snow.dat", "urban.dat", "desert-tiles.dat"});
    // The six well-known names of the store in category order, then five more
    // files the library itself reads.
    static constexpr std::array<std::string_view, 11> ReservedFileNames{StorageVocabulary::StoreFileNames[0],
                                                                        StorageVocabulary::StoreFileNames[1],
                                                                        StorageVocabulary::StoreFileNames[2],
                                                                        StorageVocabulary::StoreFileNames[3],
                                                                        StorageVocabulary::StoreFileNames[4],
                                                                        StorageVocabulary::StoreFileNames[5],
                                                                        "release.txt",
                                                                        "release.sig",
                                                                        "content.ini",
                                                                        "language.ini",
                                                                        "names.txt"};
    // The category-4 extensions: such files come out of the archives, never
    // from a selection.
    static constexpr const std::array<std::string_view, 4>& CategoryExtensions = AcceptedExtensions;
    // The two main archives, tried in this order.
    static constexpr std::array<std::string_view, 2> MainArchiveNames{StorageVocabulary::StoreFileNames[0],
                                                                      StorageVocabulary::StoreFileNames[1]};
    // Required entries that are archives themselves: complete content holds
    // each as a readable archive, loose or inside a main archive.
    static constexpr std::array<std::string_view, 2> ArchiveEntryNames{"art.dat", "maps.dat"};
    // What a staged folder must hold as readable archives once the missing
    // entries are extracted.
    static constexpr std::array<std::string_view, 4> StagedArchiveNames =
        ImportNameTables::Joined(MainArchiveNames, ArchiveEntryNames);
    // Added to the extended names for the archive readers of extraction and
    // sizing.
    static constexpr std::array<std::string_view, 2> ReaderExtraNames{".index", ".order"};

    static constexpr std::string_view ContentDirectoryName = "content";
    static constexpr std::string_view BackupDirectoryName = "backup";
    static constexpr std::string_view StagingRootName = "staging";
    static constexpr std::string_view LockFileName = ".import.lock";
    static constexpr std::string_view MarkerFileName = ".complete";
    // The folder of the installed content that holds entry folders, and the
    // two files an entry folder has.
    static constexpr std::string_view EntriesDirectoryName = "mods";
    static constexpr std::array<std::string_view, 2> EntryFileNames{"mod.ini", "mod.txt"};
    static constexpr std::size_t CopyBufferSize = 65536;

    // A default content probe, the full check.
    ContentImporter();
    explicit ContentImporter(bool fullCheck);
    // ArgumentNullError naming "probe" or "callback" for an absent one.
    ContentImporter(std::shared_ptr<const ContentProbe> probe, bool fullCheck);
    ContentImporter(std::shared_ptr<const ContentProbe> probe, bool fullCheck, Callback callback);
    // Stops and joins every worker still running.
    ~ContentImporter();
    ContentImporter(const ContentImporter&) = delete;
    ContentImporter& operator=(const ContentImporter&) = delete;

    // --- name and path tests ---
    static std::string_view FileNameOf(std::string_view path) noexcept;
    static bool IsReservedFileName(std::string_view path) noexcept;
    static bool HasNoSeparator(std::string_view text) noexcept;
    static std::string CanonicalName(std::string_view name);
    static std::string CanonicalFileName(std::string_view path);
    static bool IsInsideRelative(std::string_view relative) noexcept;
    // The lexical relative path from base to path, both made absolute.
    static std::string RelativePath(std::string_view base, std::string_view path);
    static bool IsStrictlyUnder(std::string_view path, std::string_view baseDirectory);
    static bool HasContent(const std::string& path);
    // The failures of the file system and of reading an archive, which the
    // importer's checks answer with a negative result.
    static bool IsGuardedFailure(const std::exception_ptr& error) noexcept;
    // The bytes free to the user on the path's volume; IoError when the
    // system cannot say.
    static int64_t FreeSpaceOf(const std::string& path);
    // The risk the importer takes a file for: the classifier's, except that
    // a regular file under a reserved name that is no executable is allowed
    // whatever its extension (the library's own files have names of their
    // own, not content extensions).
    static FileRisk ImportRisk(const std::string& path);
    static bool IsCategoryExtension(std::string_view name) noexcept;

    // --- the swap ---
    // Moves the target aside, the staged folder into its place and deletes
    // the old content. A backup left over from an interrupted swap is removed
    // first when the target stands; no move replaces anything. Each rename is
    // flushed to disk before the next step. When the old content cannot be
    // deleted, the new one stays installed and the answer is a warning that
    // names the leftover; otherwise none.
    static std::optional<std::string> ReplaceDirectory(const std::string& staged, const std::string& target,
                                                       const std::string& backup);
    // After an interrupted swap (target missing, backup present) the backup
    // goes back; otherwise nothing changes.
    static void RestoreBackup(const std::string& target, const std::string& backup);
    static void EmptyDirectory(const std::string& directory);
    static void DeleteDirectoryIfExists(const std::string& directory);

    // --- archives ---
    static bool ProbeArchive(const std::string& path, std::string_view archiveName);
    static bool FindInMainArchives(const std::string& directory, std::string_view entryName);
    static bool IsCompleteContent(const std::string& directory);
    // Repairs an interrupted swap and tests the installed content, under the
    // folder's lock (false while another holds it).
    static bool IsInstalled(const std::string& importRoot);
    // Never overwrites: a name whose file exists is skipped. Only the given
    // names are written, each at most its entry's declared length.
    static void ExtractMissing(const std::string& archivePath, const std::string& outputDirectory,
                               std::span<const std::string_view> entryNames);
    static void ExtractRequiredFromArchives(const std::string& directory);
    static int64_t SumEntrySizes(const std::string& archivePath, std::span<const std::string> entryNames,
                                 NameSet& collector);
    static int64_t BytesToExtract(std::span<const std::string> loosePaths, std::span<const CarriedFile> carried);
    static std::optional<ImportCheckFailure> ValidateImportSet(const ContentImportRequest& request,
                                                               std::span<const CarriedFile> carried);
    static bool InvokeCallback(const ContentImporter& holder, std::string_view argument);
    // Selecting one of these makes an import carry the installed content.
    static bool DefaultCallback(std::string_view path);

    // --- walks ---
    // The entry folders of the installed content under root: folders (not
    // links) directly in root/mods that hold both entry files.
    static Generator<std::string> EnumerateEntries(std::string root);
    // The files below root that a new import carries along, as (full path,
    // stored name). Links are neither followed nor listed, nor is anything
    // but a regular file; an executable inside an entry folder fails the
    // walk (InvalidDataError), elsewhere it is left out.
    static Generator<CarriedFile> EnumerateSourceFiles(std::string root, NameSet namesToSkip, NameSet pathsToSkip);

    // --- copies and the import ---
    // The lower-case SHA-256 of the source, copied into a new target file.
    // A target that exists fails and stays as it was; a cancelled or failed
    // copy leaves what it wrote.
    static std::string CopyWithDigest(const std::string& source, const std::string& target,
                                      const std::stop_token& cancellation);
    // The same from a source already open; `shownSource` names it in errors.
    static std::string CopyWithDigest(OwnedDescriptor source, const std::string& shownSource, const std::string& target,
                                      const std::stop_token& cancellation);
    std::future<std::string> CopyWithDigestAsync(std::string source, std::string target, std::stop_token cancellation);
    // The import as LibraryOptions: First the status (1 installed, 0 not),
    // Second the kind, Name the message (for an installed import empty, or
    // the warning that the old content was left behind), Value the probe's report
    // (EntryListState, see ReportOf) and the properties the digests of the
    // selected files by stored name (see DigestOf).
    std::future<LibraryOptions> Import(ContentImportRequest request, std::stop_token cancellation);
    // The same on the calling thread.
    LibraryOptions RunImport(const ContentImportRequest& request, const std::stop_token& cancellation) const;

    static LibraryOptions NewOptions(int32_t kind, std::string message,
                                     const std::map<std::string, ObjectRef>* digests);
    static const EntryListState* ReportOf(const LibraryOptions& result) noexcept;
    static std::optional<std::string> DigestOf(const LibraryOptions& result, std::string_view storedName);

    const ContentProbe& Probe() const noexcept { return *probe_; }
    bool FullCheck() const noexcept { return fullCheck_; }

private:
    template <class T, class Body>
    std::future<T> RunOnWorker(std::string_view name, std::stop_token cancellation, Body body);
    LibraryOptions ImportLocked(const ContentImportRequest& request, const std::string& root,
                                const std::stop_token& cancellation) const;

    std::shared_ptr<const ContentProbe> probe_;
    Callback callback_;
    bool fullCheck_ = true;
    struct Worker {
        std::shared_ptr<std::atomic<bool>> Done;
        std::jthread Thread;
    };
    std::mutex workersLock_;
    std::vector<Worker> workers_;
};

} // namespace Veltor::Yarv2
