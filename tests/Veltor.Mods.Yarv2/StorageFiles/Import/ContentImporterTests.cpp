/*
 * Builds small archives, folders, links and FIFOs in temporary directories and checks how
 * ContentImporter judges, extracts, copies, walks and swaps them. RequiredEntries feeds
 * MainArchive, Selection writes the resulting pair to disk, and RequestFor turns that selection
 * into the request an import takes. The static steps are tested on their own first, and whole
 * imports follow, read through the result's First (1 or 0), Second (the failure kind) and Name
 * (the message). Tests share no state, but inside a test the steps often build on what the step
 * before left on disk, so their order matters.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ImportFileAccess.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/LegacyArchiveWriter.h"
#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Testing;

namespace ContentImporterTests {

namespace fs = std::filesystem;

// Parent folders are made first because an ofstream does not create them. An existing file is
// replaced whole, which the "executable reserved" case uses to turn a valid head into something
// else.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadFileText(path);
    // The braces pick the vector's iterator-range constructor, since string iterators cannot be
    // list elements of type uint8_t. Each char converts to the byte with the same bits, so values
    // above 127 survive the trip through text.
    return {text.begin(), text.end()};
}

// Compares exactly, case included, so it fits names taken straight from the importer's own tables
// and not names typed by a user.
bool IsArchiveName(std::string_view name) {
    for (const std::string_view archive : ContentImporter::ArchiveEntryNames)
        if (archive == name) return true;
    return false;
}

// A small archive standing for a required entry that is an archive itself.
std::vector<uint8_t> InnerArchive(std::string_view tag) {
    // The tag becomes the content of the inner file, so archives built with different tags differ
    // in their bytes and a test can tell which one it got back.
    return WriteLegacyArchive(LegacyArchiveLayout::Old, {{"names.txt", LegacyBytes(tag)}});
}

// The required entries, each with bytes of its own.
std::vector<LegacyArchiveFile> RequiredEntries() {
    std::vector<LegacyArchiveFile> files;
    // Plain entries get predictable text: the name "text.dat" yields "bytes of text.dat", which
    // later tests compare with or measure. Archive entries must really parse as archives, because
    // the completeness check opens them.
    for (const std::string_view name : ContentImporter::RequiredEntryNames)
        files.push_back({std::string(name),
                         IsArchiveName(name) ? InnerArchive(name) : LegacyBytes("bytes of " + std::string(name))});
    return files;
}

// Main archives use the NewPlain layout while InnerArchive uses Old, so an import in these tests
// reads both layouts.
std::vector<uint8_t> MainArchive(std::vector<LegacyArchiveFile> files) {
    return WriteLegacyArchive(LegacyArchiveLayout::NewPlain, std::move(files));
}

// Works on its own copy, so the caller's list stays whole. A name that is not in the list removes
// nothing and gives no sign of it, so a misspelt name would leave the test with a complete
// archive.
std::vector<LegacyArchiveFile> Without(std::vector<LegacyArchiveFile> files, std::string_view name) {
    std::erase_if(files, [&](const LegacyArchiveFile& file) { return file.Name == name; });
    return files;
}

// A selection folder with both main archives: the first holds every
// required entry, the second one entry of its own.
struct Selection {
    TempDirectory Folder;
    // Holds head, then tail, then added files in the order they were added. Tests also push and
    // pop here directly to select a path without writing it, or to leave out a file that is on
    // disk.
    std::vector<std::string> Paths;

    explicit Selection(std::vector<LegacyArchiveFile> first = RequiredEntries(),
                       std::vector<LegacyArchiveFile> second = {{"snow.dat", LegacyBytes("snow")}}) {
        WriteBytes(Folder / "head", MainArchive(std::move(first)));
        WriteBytes(Folder / "tail", MainArchive(std::move(second)));
        Paths = {(Folder / "head").string(), (Folder / "tail").string()};
    }
    // Returns the path by value, so it stays usable after Paths grows and moves its strings.
    std::string Add(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteBytes(Folder / name, bytes);
        Paths.push_back((Folder / name).string());
        return Paths.back();
    }
};

// The false switches off the full content check. With the check on, the generated archives would
// be turned down as unknown content and no import here could succeed;
// ProbeRejectionKeepsTheInstalledContent shows that outcome.
ContentImporter QuickImporter() { return ContentImporter(std::make_shared<ContentProbe>(), false); }

// Leaving out the last argument passes no figure for the free space. Tests give a number when the
// space itself is to decide, such as 1 to force a refusal.
ContentImportRequest RequestFor(const Selection& selection, const fs::path& target,
                                std::optional<int64_t> available = std::nullopt) {
    return ContentImportRequest{selection.Paths, target.string(), available};
}

// Starts with the four-byte ELF magic and is no runnable program. It is enough to show that
// content is recognised as a program from its first bytes, whatever the file is called.
std::vector<uint8_t> ElfHeader() { return {0x7F, 'E', 'L', 'F', 1, 2, 3}; }

TEST(ContentImporterTables, CountsOrderAndSpelling) {
    // Each table extends the one before it: 19 base names, one more makes 20, three more make 23.
    // The two loops below compare by index, so a new name has to go at the end of its table and
    // not in the middle.
    EXPECT_EQ(ContentImporter::BaseEntryNames.size(), 19u);
    EXPECT_EQ(ContentImporter::RequiredEntryNames.size(), 20u);
    EXPECT_EQ(ContentImporter::ExtendedEntryNames.size(), 23u);
    EXPECT_EQ(ContentImporter::ReservedFileNames.size(), 11u);
    for (size_t i = 0; i < 19; ++i)
        EXPECT_EQ(ContentImporter::RequiredEntryNames[i], ContentImporter::BaseEntryNames[i]);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(ContentImporter::ExtendedEntryNames[i], ContentImporter::RequiredEntryNames[i]);
    // The first six reserved names are the category table's, in its order.
    const auto wellKnown = WellKnownEntryName::All();
    // Compares by position, so the order of both tables is fixed along with the spelling. The two
    // main archive names must also be the first two of these.
    for (size_t i = 0; i < wellKnown.size(); ++i) EXPECT_EQ(ContentImporter::ReservedFileNames[i], wellKnown[i].Name);
    EXPECT_EQ(ContentImporter::MainArchiveNames[0], wellKnown[0].Name);
    EXPECT_EQ(ContentImporter::MainArchiveNames[1], wellKnown[1].Name);
    EXPECT_EQ(ContentImporter::CategoryExtensions.size(), 4u);
    // The argument may be a whole path, and the extension is matched without regard to case.
    EXPECT_TRUE(ContentImporter::IsCategoryExtension("x/A.PAL"));
    EXPECT_FALSE(ContentImporter::IsCategoryExtension("a.ini"));
    // Every entry the importer extracts is resolvable by its readers.
    const std::set<std::string_view> unique(ContentImporter::ExtendedEntryNames.begin(),
                                            ContentImporter::ExtendedEntryNames.end());
    // A set drops repeats, so a size of 23 proves that no name occurs twice in the table.
    EXPECT_EQ(unique.size(), 23u);
}

TEST(ContentImporterPaths, NameTests) {
    // The last path component is what counts, compared without regard to case. So
    // "some/folder/HEAD" is reserved, while "head/other" is not, since its file name is "other".
    EXPECT_TRUE(ContentImporter::IsReservedFileName("some/folder/HEAD"));
    EXPECT_TRUE(ContentImporter::IsReservedFileName("Manifest.Dat"));
    EXPECT_FALSE(ContentImporter::IsReservedFileName(""));
    EXPECT_FALSE(ContentImporter::IsReservedFileName("head/other"));
    // A reserved name is folded to the spelling in the table, and any other name keeps the user's
    // spelling. "MANIFEST.DAT" becomes "manifest.dat" but "Other.Ini" stays as typed.
    EXPECT_EQ(ContentImporter::CanonicalName("MANIFEST.DAT"), "manifest.dat");
    EXPECT_EQ(ContentImporter::CanonicalName("Other.Ini"), "Other.Ini");
    // CanonicalFileName cuts the folders off before folding, so "/a/b/TAIL" gives "tail".
    EXPECT_EQ(ContentImporter::CanonicalFileName("/a/b/TAIL"), "tail");
    EXPECT_TRUE(ContentImporter::HasNoSeparator("name.ini"));
    EXPECT_FALSE(ContentImporter::HasNoSeparator("a/name.ini"));
}

TEST(ContentImporterPaths, InsideRelative) {
    // An empty path, an absolute path and a leading ".." component are refused. "..x" passes
    // because it is an ordinary name that happens to begin with two dots, so a test on the first
    // two characters alone would be too strict.
    const struct {
        const char* Path;
        bool Inside;
    } cases[] = {{"", false},   {"/etc/passwd", false}, {"..", false}, {"../x", false},
                 {"..x", true}, {"a/../..", true},      {"a/b", true}, {".", true}};
    for (const auto& c : cases) EXPECT_EQ(ContentImporter::IsInsideRelative(c.Path), c.Inside) << c.Path;
}

TEST(ContentImporterPaths, StrictlyUnder) {
    TempDirectory temp;
    // The folder is not created, so these answers have to come from the paths and cannot depend on
    // the files being there.
    const std::string base = (temp / "base").string();
    EXPECT_FALSE(ContentImporter::IsStrictlyUnder(base, base));
    // A trailing slash still names the folder itself, and the folder is not strictly under itself.
    EXPECT_FALSE(ContentImporter::IsStrictlyUnder(base + "/", base));
    EXPECT_TRUE(ContentImporter::IsStrictlyUnder(base + "/file.ini", base));
    EXPECT_TRUE(ContentImporter::IsStrictlyUnder(base + "/deep/file.ini", base));
    // The ".." is resolved before comparing: base/../sibling/file.ini becomes sibling/file.ini
    // beside base, although the text starts with the base path.
    EXPECT_FALSE(ContentImporter::IsStrictlyUnder(base + "/../sibling/file.ini", base));
    // "basement" begins with the letters of "base", so a bare prefix comparison would accept it.
    // The match has to end at a separator.
    EXPECT_FALSE(ContentImporter::IsStrictlyUnder((temp / "basement").string(), base));
}

TEST(ContentImporterPaths, GuardedFailuresAndSpace) {
    // A null exception pointer means nothing was thrown, so there is no failure to guard.
    EXPECT_FALSE(ContentImporter::IsGuardedFailure(nullptr));
    // Failures of files and streams count as guarded, including the standard library's
    // filesystem_error. A wrong argument or exhausted memory does not, as the two negative checks
    // further down show.
    EXPECT_TRUE(ContentImporter::IsGuardedFailure(std::make_exception_ptr(IoError("x"))));
    EXPECT_TRUE(ContentImporter::IsGuardedFailure(std::make_exception_ptr(FileNotFoundError("x", "y"))));
    EXPECT_TRUE(ContentImporter::IsGuardedFailure(std::make_exception_ptr(EndOfStreamError())));
    EXPECT_TRUE(ContentImporter::IsGuardedFailure(
        std::make_exception_ptr(fs::filesystem_error("x", std::make_error_code(std::errc::permission_denied)))));
    EXPECT_FALSE(ContentImporter::IsGuardedFailure(std::make_exception_ptr(ArgumentError("x"))));
    EXPECT_FALSE(ContentImporter::IsGuardedFailure(std::make_exception_ptr(std::bad_alloc())));

    TempDirectory temp;
    EXPECT_GT(ContentImporter::FreeSpaceOf(temp.Path().string()), 0);
    // A folder not made yet is measured on the volume it will be on.
    EXPECT_GT(ContentImporter::FreeSpaceOf((temp / "not/yet").string()), 0);
    WriteFileText(temp / "full.ini", "abc");
    WriteFileText(temp / "empty.ini", "");
    // HasContent gives the same false for an empty file and for a missing one, so callers cannot
    // tell the two apart by it.
    EXPECT_TRUE(ContentImporter::HasContent((temp / "full.ini").string()));
    EXPECT_FALSE(ContentImporter::HasContent((temp / "empty.ini").string()));
    EXPECT_FALSE(ContentImporter::HasContent((temp / "none.ini").string()));
}

TEST(ContentImporterSwap, RestoreBackup) {
    TempDirectory temp;
    const std::string target = (temp / "content").string();
    const std::string backup = (temp / "backup").string();
    // Both present: neither is touched.
    WriteFileText(temp / "content/a.ini", "new");
    WriteFileText(temp / "backup/a.ini", "old");
    // With both folders present the content is taken as current, so the restore must not overwrite
    // it. The backup is left in place too, for a later step to deal with.
    ContentImporter::RestoreBackup(target, backup);
    EXPECT_EQ(ReadFileText(temp / "content/a.ini"), "new");
    EXPECT_EQ(ReadFileText(temp / "backup/a.ini"), "old");
    // Target missing: the backup goes back.
    fs::remove_all(target);
    // The backup still holds "old" from the step above. It is moved and not copied, which is why
    // it no longer exists afterwards.
    ContentImporter::RestoreBackup(target, backup);
    EXPECT_EQ(ReadFileText(temp / "content/a.ini"), "old");
    EXPECT_FALSE(fs::exists(backup));
    // Neither: nothing happens.
    fs::remove_all(target);
    // Having neither folder is the state before a first import, so it must pass quietly and must
    // not create an empty target.
    EXPECT_NO_THROW(ContentImporter::RestoreBackup(target, backup));
    EXPECT_FALSE(fs::exists(target));
}

TEST(ContentImporterSwap, ReplaceDirectory) {
    TempDirectory temp;
    const std::string staged = (temp / "staged").string();
    const std::string target = (temp / "content").string();
    const std::string backup = (temp / "backup").string();
    // No target yet.
    WriteFileText(temp / "staged/a.ini", "one");
    // On a first install there is nothing to set aside. The staged folder becomes the target
    // itself, so it is gone afterwards and no backup is left.
    ContentImporter::ReplaceDirectory(staged, target, backup);
    EXPECT_EQ(ReadFileText(temp / "content/a.ini"), "one");
    EXPECT_FALSE(fs::exists(staged));
    EXPECT_FALSE(fs::exists(backup));
    // A backup left over from an earlier interruption does not block the swap.
    WriteFileText(temp / "staged/a.ini", "two");
    WriteFileText(temp / "backup/stale.ini", "stale");
    // The target still holds "one" from the first swap, and the backup place is already taken by
    // the stale folder. Both must be gone at the end, with "two" in the target.
    ContentImporter::ReplaceDirectory(staged, target, backup);
    EXPECT_EQ(ReadFileText(temp / "content/a.ini"), "two");
    EXPECT_FALSE(fs::exists(backup));
    // A missing staged folder fails and the content stays reachable.
    EXPECT_THROW(ContentImporter::ReplaceDirectory(staged, target, backup), IoError);
    ContentImporter::RestoreBackup(target, backup);
    EXPECT_EQ(ReadFileText(temp / "content/a.ini"), "two");
}

TEST(ContentImporterSwap, EmptyAndDelete) {
    TempDirectory temp;
    // Missing folders are no error for either call, so cleanup can run without first asking
    // whether the folder exists.
    EXPECT_NO_THROW(ContentImporter::EmptyDirectory((temp / "missing").string()));
    EXPECT_NO_THROW(ContentImporter::DeleteDirectoryIfExists((temp / "missing").string()));
    WriteFileText(temp / "outside/kept.ini", "kept");
    WriteFileText(temp / "box/a.ini", "a");
    WriteFileText(temp / "box/sub/b.ini", "b");
    // A removal that followed this link would delete kept.ini, which lies outside the emptied
    // folder.
    fs::create_directory_symlink(temp / "outside", temp / "box/link");
    // Emptying removes files, subfolders and links but keeps the folder itself.
    // DeleteDirectoryIfExists further down takes the folder as well.
    ContentImporter::EmptyDirectory((temp / "box").string());
    EXPECT_TRUE(fs::is_directory(temp / "box"));
    EXPECT_TRUE(fs::is_empty(temp / "box"));
    // The link went, not what it pointed at.
    EXPECT_EQ(ReadFileText(temp / "outside/kept.ini"), "kept");
    ContentImporter::DeleteDirectoryIfExists((temp / "box").string());
    EXPECT_FALSE(fs::exists(temp / "box"));
}

TEST(ContentImporterSwap, EmptyingAFolderThatIsALinkLeavesWhatItPointsAt) {
    TempDirectory temp;
    WriteFileText(temp / "outside/kept.ini", "kept");
    WriteFileText(temp / "outside/deep/kept.ini", "kept");
    fs::create_directory_symlink(temp / "outside", temp / "staging");
    // Here the folder to empty is itself the link, unlike the link inside a folder in the test
    // above. Listing it would list the outside folder, so the call must leave both the link and
    // its target as they are.
    ContentImporter::EmptyDirectory((temp / "staging").string());
    EXPECT_TRUE(fs::is_symlink(temp / "staging"));
    EXPECT_EQ(ReadFileText(temp / "outside/kept.ini"), "kept");
    EXPECT_EQ(ReadFileText(temp / "outside/deep/kept.ini"), "kept");
    // A file in the folder's place is left alone as well.
    WriteFileText(temp / "file", "file");
    EXPECT_NO_THROW(ContentImporter::EmptyDirectory((temp / "file").string()));
    EXPECT_EQ(ReadFileText(temp / "file"), "file");
}

TEST(ContentImporterSwap, CarriedFilesAreOpenedBelowTheContentFolderWithoutFollowingALink) {
    TempDirectory temp;
    WriteFileText(temp / "content/sub/deep/a.ini", "a");
    WriteFileText(temp / "outside/a.ini", "outside");
    fs::create_directory_symlink(temp / "outside", temp / "content/link");
    fs::create_symlink(temp / "outside/a.ini", temp / "content/sub/file-link");
    fs::create_directory(temp / "content/sub/folder");
    // O_DIRECTORY makes the open fail if the path is no directory, and O_CLOEXEC keeps the
    // descriptor out of programs started later. Files are then opened relative to this descriptor
    // and not by a full path.
    const OwnedDescriptor content(::open((temp / "content").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(content.IsOpen());
    const OwnedDescriptor opened = OpenUserFileBelow(content.Get(), "sub/deep/a.ini", "shown");
    EXPECT_TRUE(opened.IsOpen());
    // In order: a link as a middle folder, a link as the file, a folder as the file, a ".." that
    // would lead back to a valid file, a ".." that leaves the folder, an empty component, an
    // absolute path and a missing file. The fourth shows that ".." is refused as such, even where
    // the result would stay inside.
    for (const char* refused : {"link/a.ini", "sub/file-link", "sub/folder", "sub/../sub/deep/a.ini",
                                "../outside/a.ini", "sub//deep/a.ini", "/sub/deep/a.ini", "sub/missing"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(OpenUserFileBelow(content.Get(), refused, "shown"), IoError);
    }
}

// A content folder as an import leaves it.
void WriteCompleteContent(const fs::path& folder, std::vector<LegacyArchiveFile> first = RequiredEntries(),
                          std::vector<LegacyArchiveFile> second = {{"snow.dat", LegacyBytes("snow")}}) {
    WriteBytes(folder / "head", MainArchive(std::move(first)));
    WriteBytes(folder / "tail", MainArchive(std::move(second)));
    // The marker is empty because its presence is what counts. The "no marker" case deletes it
    // from an otherwise complete folder and expects the content to be refused.
    WriteFileText(folder / std::string(ContentImporter::MarkerFileName), "");
}

TEST(ContentImporterArchives, CompleteContent) {
    TempDirectory temp;
    const struct {
        const char* Case;
        bool Complete;
    } cases[] = {{"complete", true},
                 {"no marker", false},
                 {"one archive entry nowhere", false},
                 {"loose archive entry", true},
                 {"loose entry unreadable", false},
                 {"tail not an archive", false},
                 {"in second archive", true}};
    // The case text serves as folder name, as selector for the setup and as failure message, so
    // changing it in the table means changing the comparisons below as well.
    for (const auto& c : cases) {
        const fs::path folder = temp / c.Case;
        const std::string name(c.Case);
        const std::string missing(ContentImporter::ArchiveEntryNames[1]);
        if (name == "one archive entry nowhere") {
            WriteCompleteContent(folder, Without(RequiredEntries(), missing));
        } else if (name == "loose archive entry") {
            WriteCompleteContent(folder, Without(RequiredEntries(), missing));
            // The entry is in neither main archive, but a readable loose file of the same name
            // makes up for it.
            WriteBytes(folder / missing, InnerArchive("loose"));
        } else if (name == "loose entry unreadable") {
            WriteCompleteContent(folder);
            // Both main archives are complete here, and still the content is refused: the
            // unreadable loose file takes precedence over the good entry in head.
            WriteFileText(folder / missing, "no archive");
        } else if (name == "in second archive") {
            WriteCompleteContent(folder, Without(RequiredEntries(), missing), {{missing, InnerArchive("second")}});
        } else {
            WriteCompleteContent(folder);
        }
        // These two changes come after the branches above because WriteCompleteContent writes both
        // the marker and tail, and would undo them if it ran later.
        if (name == "no marker") fs::remove(folder / std::string(ContentImporter::MarkerFileName));
        if (name == "tail not an archive") WriteFileText(folder / "tail", "x");
        EXPECT_EQ(ContentImporter::IsCompleteContent(folder.string()), c.Complete) << c.Case;
    }
    EXPECT_FALSE(ContentImporter::IsCompleteContent(""));
}

TEST(ContentImporterArchives, EmptyEntryInFirstArchiveIsNotMadeUpByTheSecond) {
    TempDirectory temp;
    const std::string name(ContentImporter::ArchiveEntryNames[0]);
    std::vector<LegacyArchiveFile> first = Without(RequiredEntries(), name);
    // The first archive has the name but no bytes under it, while the second has a good copy.
    first.push_back({name, {}});
    WriteCompleteContent(temp.Path(), first, {{name, InnerArchive("good")}});
    // The search stops at the first archive that has the name, even when that entry is empty, and
    // reports nothing found. Going on to the second archive would give a different answer than the
    // one expected here.
    EXPECT_FALSE(ContentImporter::FindInMainArchives(temp.Path().string(), name));
    EXPECT_FALSE(ContentImporter::IsCompleteContent(temp.Path().string()));
    EXPECT_FALSE(ContentImporter::FindInMainArchives(temp.Path().string(), "nowhere.dat"));
}

TEST(ContentImporterArchives, ProbeArchive) {
    TempDirectory temp;
    // A missing file is an ordinary false, while a file that is there but cannot be read as an
    // archive throws. Callers have to handle the two separately.
    EXPECT_FALSE(ContentImporter::ProbeArchive((temp / "none").string(), "none"));
    WriteBytes(temp / "good", InnerArchive("x"));
    EXPECT_TRUE(ContentImporter::ProbeArchive((temp / "good").string(), "good"));
    WriteFileText(temp / "bad", "x");
    EXPECT_THROW(ContentImporter::ProbeArchive((temp / "bad").string(), "bad"), Error);
    // A FIFO under an archive's name is refused at once, never waited on.
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    EXPECT_THROW(ContentImporter::ProbeArchive((temp / "fifo").string(), "fifo"), IoError);
    fs::create_symlink(temp / "good", temp / "link");
    // The link leads to an archive that passed a few lines above, so it is the link itself that is
    // refused and not the content.
    EXPECT_THROW(ContentImporter::ProbeArchive((temp / "link").string(), "link"), IoError);
}

TEST(ContentImporterArchives, ExtractMissingNeverOverwrites) {
    TempDirectory temp;
    WriteBytes(temp / "head", MainArchive(RequiredEntries()));
    // Placed before the extraction: head also has a rules.dat, with the text "bytes of rules.dat",
    // so "mine" surviving shows the existing file won.
    WriteFileText(temp / "out/rules.dat", "mine");
    ContentImporter::ExtractMissing((temp / "head").string(), (temp / "out").string(),
                                    ContentImporter::RequiredEntryNames);
    EXPECT_EQ(ReadFileText(temp / "out/rules.dat"), "mine");
    EXPECT_EQ(ReadFileText(temp / "out/text.dat"), "bytes of text.dat");
    // An entry that is an archive is written out as its raw bytes and is not unpacked further.
    EXPECT_EQ(ReadBytes(temp / "out/art.dat"), InnerArchive("art.dat"));
    struct stat status {};
    ASSERT_EQ(::stat((temp / "out/text.dat").c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions. 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A link in an entry's place is kept and not written through.
    WriteFileText(temp / "elsewhere.txt", "safe");
    fs::create_directories(temp / "out2");
    fs::create_symlink(temp / "elsewhere.txt", temp / "out2/text.dat");
    // The name text.dat is taken by a link. Opening it for writing in the usual way would follow
    // the link and replace "safe" in the other file.
    ContentImporter::ExtractMissing((temp / "head").string(), (temp / "out2").string(),
                                    ContentImporter::RequiredEntryNames);
    EXPECT_EQ(ReadFileText(temp / "elsewhere.txt"), "safe");
    // No archive: nothing happens.
    EXPECT_NO_THROW(ContentImporter::ExtractMissing((temp / "none").string(), (temp / "out3").string(),
                                                    ContentImporter::RequiredEntryNames));
    // Without an archive the output folder is not created either.
    EXPECT_FALSE(fs::exists(temp / "out3"));
}

TEST(ContentImporterArchives, BytesToExtract) {
    // text.dat is taken out of the first archive and put into the second with 5 bytes, so a
    // correct total has to draw on both archives.
    Selection selection(Without(RequiredEntries(), "text.dat"), {{"text.dat", LegacyBytes("12345")}});
    // Sums the required entries except text.dat, so the expected total for both archives is this
    // sum plus 5.
    int64_t all = 0;
    for (const LegacyArchiveFile& file : RequiredEntries())
        if (file.Name != "text.dat") all += static_cast<int64_t>(file.Bytes.size());
    // Nothing is selected from the archives: 0.
    const std::string other = selection.Add("notes.txt", LegacyBytes("n"));
    // This list names neither head nor tail, so there is nothing to extract from, even though both
    // files lie in the same folder.
    EXPECT_EQ(ContentImporter::BytesToExtract(std::vector<std::string>{other}, {}), 0);
    EXPECT_EQ(ContentImporter::BytesToExtract(selection.Paths, {}), all + 5);
    // A loose required file is not extracted, nor is one carried along.
    const std::string loose = selection.Add("rules.dat", LegacyBytes("r"));
    // "bytes of rules.dat" is 18 characters, so selecting a loose rules.dat lowers the total by
    // 18. The size of the loose file itself plays no part in this figure.
    const int64_t rules = static_cast<int64_t>(LegacyBytes("bytes of rules.dat").size());
    EXPECT_EQ(ContentImporter::BytesToExtract(selection.Paths, {}), all + 5 - rules);
    // The second member is the name the file will be stored under. "sound.snd" stands in for the
    // archive entry and takes its size off the total. "deep/speech.snd" lies in a subfolder, so it
    // replaces nothing and the total is not lowered for it.
    const std::vector<ContentImporter::CarriedFile> carried{{loose, "sound.snd"}, {loose, "deep/speech.snd"}};
    const int64_t sound = static_cast<int64_t>(LegacyBytes("bytes of sound.snd").size());
    EXPECT_EQ(ContentImporter::BytesToExtract(selection.Paths, carried), all + 5 - rules - sound);
}

TEST(ContentImporterChecks, ValidateImportSet) {
    TempDirectory other;
    // Lies in a different folder from the selected head, so the clash is between file names
    // compared without case and not between paths.
    WriteFileText(other / "HEAD", "duplicate");
    const struct {
        const char* Case;
        int32_t Kind;
    } cases[] = {{"fine", 0},
                 {"duplicate in another case", 6},
                 {"missing before duplicate", 7},
                 {"executable reserved", 3},
                 {"executable extension", 3},
                 {"archive content", 2},
                 {"unknown extension", 2},
                 {"fifo", 2},
                 {"link", 2},
                 {"folder", 7},
                 {"exact space", 0},
                 {"one byte short", 4}};
    for (const auto& c : cases) {
        Selection selection;
        const std::string name(c.Case);
        // 2 to the power of 40 bytes, far more than any case needs, so space decides the outcome
        // in the last two cases and not elsewhere.
        std::optional<int64_t> available = int64_t{1} << 40;
        if (name == "duplicate in another case") selection.Paths.push_back((other / "HEAD").string());
        if (name == "missing before duplicate") {
            // Both problems are present, the missing file ahead of the duplicate, and the missing
            // file is the one reported, as kind 7.
            selection.Paths.push_back((other / "gone.ini").string());
            selection.Paths.push_back((other / "HEAD").string());
        }
        if (name == "executable reserved") {
            // Overwrites the valid head with program bytes. A reserved name does not exempt a file
            // from the check on its content.
            WriteBytes(selection.Folder / "head", ElfHeader());
        }
        // The reverse of the case above: harmless text under an .exe name is refused as kind 3 for
        // its extension alone.
        if (name == "executable extension") selection.Add("tool.exe", LegacyBytes("text"));
        if (name == "archive content") selection.Add("extra.pal", LegacyBytes("p"));
        if (name == "unknown extension") selection.Add("thing.xyz", LegacyBytes("p"));
        if (name == "fifo") {
            // The .ini name would pass, so the refusal has to come from the kind of file. Reading
            // the FIFO to inspect its content would block.
            ASSERT_EQ(::mkfifo((selection.Folder / "pipe.ini").c_str(), 0600), 0);
            selection.Paths.push_back((selection.Folder / "pipe.ini").string());
        }
        if (name == "link") {
            // The link points at a valid archive in the same folder and is refused all the same,
            // with the same kind as the FIFO.
            fs::create_symlink(selection.Folder / "head", selection.Folder / "alias.ini");
            selection.Paths.push_back((selection.Folder / "alias.ini").string());
        }
        if (name == "folder") {
            // A folder is reported as kind 7, the same as a path that does not exist, in spite of
            // its file-like name.
            fs::create_directories(selection.Folder / "dir.ini");
            selection.Paths.push_back((selection.Folder / "dir.ini").string());
        }
        if (name == "exact space" || name == "one byte short") {
            // The space needed is what will be extracted plus the size of each selected file.
            // Exactly that amount is enough, and one byte less gives kind 4, so the comparison has
            // no margin.
            int64_t needed = ContentImporter::BytesToExtract(selection.Paths, {});
            for (const std::string& path : selection.Paths) needed += static_cast<int64_t>(fs::file_size(path));
            available = name == "exact space" ? needed : needed - 1;
        }
        const ContentImportRequest request{selection.Paths, (selection.Folder / "target").string(), available};
        const auto failure = ContentImporter::ValidateImportSet(request, {});
        // No failure is an empty optional, which is mapped to 0 so that it can be compared with
        // the table.
        EXPECT_EQ(failure ? failure->Kind : 0, c.Kind) << c.Case << ": " << (failure ? failure->Message : "");
        // Validation must not write, so the target has to be absent after passing cases as well as
        // failing ones.
        EXPECT_FALSE(fs::exists(selection.Folder / "target")) << c.Case;
    }
}

TEST(ContentImporterChecks, CarriedFilesCountAgainstTheSpace) {
    Selection selection;
    int64_t needed = ContentImporter::BytesToExtract(selection.Paths, {});
    for (const std::string& path : selection.Paths) needed += static_cast<int64_t>(fs::file_size(path));
    WriteFileText(selection.Folder / "carried.ini", "1234");
    const std::vector<ContentImporter::CarriedFile> carried{{(selection.Folder / "carried.ini").string(), "a.ini"}};
    // The carried file is 4 bytes long, so needed + 4 just fits and needed + 3 falls one byte
    // short. Its stored name is no archive entry, so it takes nothing off the bytes to extract.
    EXPECT_FALSE(ContentImporter::ValidateImportSet({selection.Paths, "t", needed + 4}, carried));
    const auto failure = ContentImporter::ValidateImportSet({selection.Paths, "t", needed + 3}, carried);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Kind, 4);
}

// An installed content folder with entry folders, for the walks.
struct InstalledTree {
    TempDirectory Root;
    // Reads the enumeration to its end and returns pairs of full path and stored name, so a
    // failure part of the way through is thrown from here. The first set holds the names of
    // selected files, the second the stored names to leave out.
    std::vector<std::pair<std::string, std::string>> Walk(ContentImporter::NameSet names,
                                                          ContentImporter::NameSet paths = {}) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& item : ContentImporter::EnumerateSourceFiles(Root.Path().string(), names, paths))
            out.push_back(item);
        return out;
    }
    // A set hides repeated names. Tests that must notice a repeat use Walk and check each
    // insertion themselves.
    std::set<std::string> StoredNames(ContentImporter::NameSet names) const {
        std::set<std::string> out;
        for (const auto& [full, stored] : Walk(std::move(names))) out.insert(stored);
        return out;
    }
};

TEST(ContentImporterWalks, EntriesAndSourceFiles) {
    InstalledTree tree;
    const fs::path root = tree.Root.Path();
    TempDirectory outside;
    WriteFileText(outside / "secret.ini", "secret");
    WriteFileText(root / "notes.ini", "n");
    WriteFileText(root / ".hidden.ini", "h");
    // A loose copy of a required entry, spelled in another case. It is carried as long as no new
    // main archive is selected, and keeps its spelling.
    WriteFileText(root / "Rules.Dat", "loose required");
    WriteFileText(root / "MANIFEST.DAT", "m");
    WriteFileText(root / "empty.ini", "");
    // A program at the top level is silently passed over. The same bytes inside an entry folder
    // make the walk throw, as the end of this test shows.
    WriteBytes(root / "tool.ini", ElfHeader());
    WriteFileText(root / "odd.xyz", "x");
    WriteFileText(root / "head", "old archive");
    WriteFileText(root / "mods/one/mod.ini", "a");
    WriteFileText(root / "mods/one/mod.txt", "b");
    // Empty and with an unknown extension, yet expected in the result: inside an entry folder the
    // files are carried as they are, while odd.xyz and empty.ini at the top level are dropped.
    WriteFileText(root / "mods/one/blank.xyz", "");
    // This folder has a mod.ini but no mod.txt and is not listed as an entry. Its files are judged
    // one by one, so mod.ini is carried and the empty file is not.
    WriteFileText(root / "mods/half/mod.ini", "a");
    WriteFileText(root / "mods/half/empty.ini", "");
    // None of the three links nor the FIFO may appear in any result below, not even the link to an
    // entry folder that is itself valid.
    fs::create_directory_symlink(outside.Path(), root / "linked");
    fs::create_symlink(outside / "secret.ini", root / "alias.ini");
    fs::create_directory_symlink(root / "mods/one", root / "mods/linked-entry");
    ASSERT_EQ(::mkfifo((root / "pipe.ini").c_str(), 0600), 0);

    std::vector<std::string> entries;
    for (const std::string& entry : ContentImporter::EnumerateEntries(root.string())) entries.push_back(entry);
    EXPECT_EQ(entries, std::vector<std::string>{(root / "mods/one").string()});

    const std::set<std::string> expected{
        ".hidden.ini",      "Rules.Dat",        "manifest.dat",      "head",     "mods/one/blank.xyz",
        "mods/one/mod.ini", "mods/one/mod.txt", "mods/half/mod.ini", "notes.ini"};
    EXPECT_EQ(tree.StoredNames({}), expected);
    // With a main archive selected, the required entries come from it.
    std::set<std::string> withMain = expected;
    withMain.erase("Rules.Dat");
    withMain.erase("head");
    // Selecting head drops the installed head and also the loose Rules.Dat, which would otherwise
    // hide the entry in the new archive. The upper-case name shows that selected names match
    // without regard to case.
    EXPECT_EQ(tree.StoredNames({"HEAD"}), withMain);
    // Paths to skip are the stored names.
    std::set<std::string> skipped = expected;
    // On disk the file is MANIFEST.DAT, but it is skipped by "manifest.dat", the folded name it
    // would be stored under.
    skipped.erase("manifest.dat");
    std::set<std::string> got;
    for (const auto& [full, stored] : tree.Walk({}, {"manifest.dat"})) got.insert(stored);
    EXPECT_EQ(got, skipped);
    for (const auto& [full, stored] : tree.Walk({})) {
        EXPECT_TRUE(ContentImporter::IsStrictlyUnder(full, root.string())) << full;
        EXPECT_EQ(full.find("secret"), std::string::npos);
    }

    // A program inside an entry folder fails the whole walk.
    WriteBytes(root / "mods/one/run.ini", ElfHeader());
    EXPECT_THROW(tree.Walk({}), InvalidDataError);
}

// Random installed trees with links (to files and folders outside and
// inside), FIFOs, programs and names that differ only in case: whatever the
// walk yields is a regular file reached through folders alone, below the
// root, and it never fails but for a program in an entry folder.
TEST(ContentImporterWalks, GeneratedTreesYieldOnlyTheirOwnFiles) {
    const std::vector<std::string> extensions{".ini", ".txt", ".dat", ".xyz", ".exe", ""};
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        // The standard fixes the output of mt19937 for a given seed, and pick uses a plain
        // remainder and no library distribution, whose results may differ between implementations.
        // A seed printed by a failure therefore rebuilds the same sequence of picks.
        std::mt19937 random(seed);
        const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
        TempDirectory outside;
        WriteFileText(outside / "secret.ini", "secret");
        fs::create_directories(outside / "folder");
        WriteFileText(outside / "folder/inner.ini", "inner");
        InstalledTree tree;
        const fs::path root = tree.Root.Path();
        // The pool of places to put things. e1 becomes an entry folder through the two files
        // below; e2 does not get that pair, so a program there does not count as being in an
        // entry.
        std::vector<fs::path> folders{root, root / "mods/e1", root / "mods/e2"};
        WriteFileText(root / "mods/e1/mod.ini", "a");
        WriteFileText(root / "mods/e1/mod.txt", "b");
        // Records what the walk should do: throw if a program ends up anywhere below e1, and run
        // to its end otherwise. It must be updated wherever a program may be written.
        bool programInEntry = false;
        for (int i = 0; i < 40; ++i) {
            fs::path where = folders[pick(folders.size())];
            const std::string stem = "f" + std::to_string(i);
            // The running number keeps names apart: each round uses its own number, so no step
            // collides with a file, link or folder from an earlier one.
            const std::string name = stem + extensions[pick(extensions.size())];
            const size_t action = pick(7);
            // Only every fifth tree may hold a program in its entry folder,
            // so that most walks run to their end.
            const bool program = action == 4 || fs::path(name).extension() == ".exe";
            // With seed 3, a program meant for mods/e1 goes to the root, where it is merely
            // skipped. Seeds 5, 10, 15, 20 and 25 leave it in place and exercise the failure.
            if (program && seed % 5 != 0 &&
                ContentImporter::IsStrictlyUnder((where / name).string(), (root / "mods/e1").string()))
                where = root;
            // mods/e2 does not exist until something is first placed in it.
            fs::create_directories(where);
            switch (action) {
            case 0:
                fs::create_directories(where / stem);
                // Later rounds can pick the new folder as well, so trees grow several levels deep,
                // also below the entry folder.
                folders.push_back(where / stem);
                break;
            case 1: fs::create_symlink(outside / "secret.ini", where / name); break;
            // A link to the root closes a loop. A walk that followed it would go round in circles,
            // while one that followed the link to the outside folder would yield inner.ini.
            case 2: fs::create_directory_symlink(pick(2) ? outside / "folder" : root, where / stem); break;
            case 3:
                fs::create_directories(where);
                ASSERT_EQ(::mkfifo((where / name).c_str(), 0600), 0);
                break;
            case 4:
                WriteBytes(where / name, ElfHeader());
                programInEntry = programInEntry ||
                                 ContentImporter::IsStrictlyUnder((where / name).string(), (root / "mods/e1").string());
                break;
            case 5:
                WriteFileText(where / ("Twin" + std::to_string(i) + ".ini"), "t");
                WriteFileText(where / ("twin" + std::to_string(i) + ".ini"), "t");
                break;
            default:
                // Gives 0, 1 or 2 bytes, so empty files turn up too. An .exe name below e1 counts
                // as a program whatever its length or content.
                WriteFileText(where / name, std::string(pick(3), 'x'));
                programInEntry = programInEntry || (fs::path(name).extension() == ".exe" &&
                                                    ContentImporter::IsStrictlyUnder((where / name).string(),
                                                                                     (root / "mods/e1").string()));
                break;
            }
        }
        std::vector<std::pair<std::string, std::string>> walked;
        try {
            walked = tree.Walk({});
            // Reached if the walk did not throw, so no program may have been placed in the entry
            // folder.
            EXPECT_FALSE(programInEntry) << seed;
        } catch (const InvalidDataError& error) {
            EXPECT_TRUE(programInEntry) << seed << ": " << error.what();
            // A failed walk leaves no list to check, so the rest of this round is skipped.
            continue;
        }
        std::set<std::string> stored;
        for (const auto& [full, name] : walked) {
            EXPECT_TRUE(stored.insert(name).second) << seed << " " << name;
            // Must be an ASSERT: the loop below climbs from the file to the root and would not
            // meet the root if the file lay elsewhere.
            ASSERT_TRUE(ContentImporter::IsStrictlyUnder(full, root.string())) << seed << " " << full;
            // symlink_status looks at the path itself and does not follow a link, so a link to a
            // regular file fails here. The loop below asks the same of each folder on the way up.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(full))) << seed << " " << full;
            for (fs::path up = fs::path(full).parent_path(); up != root; up = up.parent_path())
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(up))) << seed << " " << full;
            EXPECT_NE(ReadFileText(full), "secret");
            EXPECT_NE(ReadFileText(full), "inner");
        }
        // Twins in case both come or neither does.
        for (const std::string& name : stored) {
            const size_t at = name.rfind("Twin");
            // Accepts "Twin" just at the start of a file name. For "mods/e1/Twin12.ini" the match
            // follows a slash, and changing one letter gives "mods/e1/twin12.ini", which must be
            // in the set too.
            if (at == std::string::npos || (at != 0 && name[at - 1] != '/')) continue;
            std::string other = name;
            other[at] = 't';
            EXPECT_TRUE(stored.contains(other)) << seed << " " << name;
        }
        // The generated top-level entries as a selection: answered, never hung.
        ContentImportRequest request{{}, (root / "target").string(), int64_t{1} << 40};
        // Lists the top level alone and hands over links, FIFOs and folders as they are, so
        // validation meets each kind of file the generator makes there. Its answer does not
        // matter, but it has to return one.
        for (const auto& entry : fs::directory_iterator(root)) request.SourcePaths.push_back(entry.path().string());
        (void)ContentImporter::ValidateImportSet(request, {});
    }
}

TEST(ContentImporterWalks, MissingRootIsEmpty) {
    TempDirectory temp;
    EXPECT_TRUE(InstalledTree{}.Walk({}).empty());
    int count = 0;
    // A root that does not exist gives an empty sequence and no exception, so a first import needs
    // no special case.
    for (const auto& item : ContentImporter::EnumerateSourceFiles((temp / "none").string(), {}, {})) {
        (void)item;
        ++count;
    }
    for (const auto& item : ContentImporter::EnumerateEntries((temp / "none").string())) {
        (void)item;
        ++count;
    }
    EXPECT_EQ(count, 0);
}

TEST(ContentImporterCopy, CopyWithDigest) {
    TempDirectory temp;
    WriteFileText(temp / "source.ini", "some bytes");
    WriteFileText(temp / "empty.ini", "");
    WriteFileText(temp / "target.ini", "already");
    const std::stop_token none;
    // The copy creates its target and refuses one that exists, leaving the old bytes in place.
    EXPECT_THROW(ContentImporter::CopyWithDigest((temp / "source.ini").string(), (temp / "target.ini").string(), none),
                 IoError);
    EXPECT_EQ(ReadFileText(temp / "target.ini"), "already");
    // An empty source is no error: its digest is that of the empty text.
    EXPECT_EQ(ContentImporter::CopyWithDigest((temp / "empty.ini").string(), (temp / "copy0").string(), none),
              HashHexOfText(""));
    EXPECT_EQ(ContentImporter::CopyWithDigest((temp / "source.ini").string(), (temp / "copy1").string(), none),
              HashHexOfText("some bytes"));
    EXPECT_EQ(ReadFileText(temp / "copy1"), "some bytes");
    // A link as the target is never written through.
    fs::create_symlink(temp / "source.ini", temp / "link");
    // The source is empty, so following the link would have cut source.ini to nothing. The check
    // below on "some bytes" would show it.
    EXPECT_THROW(ContentImporter::CopyWithDigest((temp / "empty.ini").string(), (temp / "link").string(), none),
                 IoError);
    EXPECT_EQ(ReadFileText(temp / "source.ini"), "some bytes");
    // Larger than one buffer, on the importer's worker.
    std::string big(3 * ContentImporter::CopyBufferSize + 17, 'x');
    // A running alphabet and not a single letter, so that blocks written in the wrong place have a
    // chance to show in the bytes and in the digest.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    WriteFileText(temp / "big.ini", big);
    ContentImporter importer = QuickImporter();
    auto pending = importer.CopyWithDigestAsync((temp / "big.ini").string(), (temp / "copy2").string(), {});
    EXPECT_EQ(pending.get(), HashHexOfText(big));
    EXPECT_EQ(ReadFileText(temp / "copy2"), big);
    std::stop_source stop;
    // Stopped before the copy is started, so the outcome does not depend on timing. The
    // cancellation surfaces from get().
    stop.request_stop();
    auto cancelled =
        importer.CopyWithDigestAsync((temp / "big.ini").string(), (temp / "copy3").string(), stop.get_token());
    EXPECT_THROW(cancelled.get(), OperationCanceledError);
}

TEST(ContentImporterImport, CancelledBeforeStartTouchesNothing) {
    Selection selection;
    TempDirectory temp;
    std::stop_source stop;
    stop.request_stop();
    ContentImporter importer = QuickImporter();
    // An import reports cancellation as a result with a kind and a message, unlike the copy above,
    // where get() throws.
    const LibraryOptions result = importer.Import(RequestFor(selection, temp / "target"), stop.get_token()).get();
    EXPECT_EQ(result.First(), 0);
    EXPECT_EQ(result.Second(), ContentImporter::KindCancelled);
    EXPECT_FALSE(result.Name().empty());
    // Nothing was staged, so there is no report. Callers must expect a null pointer here.
    EXPECT_EQ(ContentImporter::ReportOf(result), nullptr);
    EXPECT_TRUE(result.PropertyMap().empty());
    EXPECT_FALSE(fs::exists(temp / "target"));
}

TEST(ContentImporterImport, CompleteSelectionIsInstalled) {
    Selection selection;
    const std::string notes = selection.Add("Notes.TXT", LegacyBytes("my notes"));
    TempDirectory temp;
    const fs::path target = temp / "target";
    ContentImporter importer = QuickImporter();
    const LibraryOptions result = importer.Import(RequestFor(selection, target), {}).get();
    ASSERT_EQ(result.First(), 1) << result.Name();
    EXPECT_EQ(result.Second(), 0);
    EXPECT_EQ(result.Name(), "");
    ASSERT_NE(ContentImporter::ReportOf(result), nullptr);
    EXPECT_EQ(ContentImporter::ReportOf(result)->A(), 2);
    // One digest for each selected file: head, tail and Notes.TXT. Entries extracted from the
    // archives and the marker add none.
    EXPECT_EQ(result.PropertyMap().size(), 3u);
    // The files are looked up as "HEAD" and "notes.txt" although they were selected as head and
    // Notes.TXT, so case does not matter in the lookup.
    EXPECT_EQ(ContentImporter::DigestOf(result, "HEAD"), HashHexOfBytes(ReadBytes(selection.Folder / "head")));
    EXPECT_EQ(ContentImporter::DigestOf(result, "notes.txt"), HashHexOfText("my notes"));
    const fs::path content = target / "content";
    EXPECT_EQ(ReadFileText(content / "Notes.TXT"), "my notes");
    EXPECT_EQ(ReadFileText(content / "text.dat"), "bytes of text.dat");
    EXPECT_TRUE(fs::exists(content / std::string(ContentImporter::MarkerFileName)));
    EXPECT_FALSE(fs::exists(target / "backup"));
    // The staging folder itself stays for the next import, but nothing may be left in it.
    EXPECT_TRUE(fs::is_empty(target / "staging"));
    EXPECT_TRUE(ContentImporter::IsInstalled(target.string()));
    EXPECT_FALSE(ContentImporter::IsInstalled((temp / "elsewhere").string()));
    // A swap interrupted after the old content moved aside is repaired.
    fs::rename(content, target / "backup");
    // IsInstalled does more than answer: it moves the backup back into place first, as the two
    // checks after it show.
    EXPECT_TRUE(ContentImporter::IsInstalled(target.string()));
    EXPECT_TRUE(fs::exists(content / "text.dat"));
    EXPECT_FALSE(fs::exists(target / "backup"));
    EXPECT_FALSE(ContentImporter::IsInstalled(""));
}

TEST(ContentImporterImport, ReimportCarriesInstalledFilesAndReplacesArchives) {
    TempDirectory temp;
    const fs::path target = temp / "target";
    ContentImporter importer = QuickImporter();
    {
        Selection first;
        first.Add("language.ini", LegacyBytes("old language"));
        ASSERT_EQ(importer.RunImport(RequestFor(first, target), {}).First(), 1);
    }
    // mod.ini and mod.txt together make this an entry folder, which is why the empty file with the
    // unknown extension is expected to survive the second import.
    WriteFileText(target / "content/mods/one/mod.ini", "a");
    WriteFileText(target / "content/mods/one/mod.txt", "b");
    WriteFileText(target / "content/mods/one/empty.xyz", "");
    WriteFileText(target / "content/kept.ini", "kept");
    // The new selection brings other archives; what the old ones held is not carried.
    Selection second(Without(RequiredEntries(), "menu.dat"), {{"menu.dat", LegacyBytes("new menu")}});
    second.Add("LANGUAGE.INI", LegacyBytes("new language"));
    const LibraryOptions result = importer.RunImport(RequestFor(second, target), {});
    ASSERT_EQ(result.First(), 1) << result.Name();
    const fs::path content = target / "content";
    // The selected LANGUAGE.INI wins over the installed file, and its bytes end up under the
    // lower-case name.
    EXPECT_EQ(ReadFileText(content / "language.ini"), "new language");
    EXPECT_EQ(ReadFileText(content / "kept.ini"), "kept");
    EXPECT_TRUE(fs::exists(content / "mods/one/empty.xyz"));
    EXPECT_EQ(ReadFileText(content / "menu.dat"), "new menu");
    EXPECT_EQ(ReadBytes(content / "head"), ReadBytes(second.Folder / "head"));
    EXPECT_FALSE(fs::exists(target / "backup"));
}

TEST(ContentImporterImport, InterruptedSwapsEndInANormalInstall) {
    const struct {
        const char* Case;
        bool ContentStands;
    } cases[] = {{"backup only", false}, {"backup beside content", true}};
    for (const auto& c : cases) {
        TempDirectory temp;
        const fs::path target = temp / "target";
        // An old backup with or without content beside it, plus half-written staging from a run
        // that did not finish. The next import has to clear all of this without help from the
        // user.
        WriteFileText(target / "backup/old.ini", "old");
        if (c.ContentStands) WriteFileText(target / "content/current.ini", "current");
        WriteFileText(target / "staging/leftover/partial.ini", "partial");
        Selection selection;
        ContentImporter importer = QuickImporter();
        const LibraryOptions result = importer.RunImport(RequestFor(selection, target), {});
        ASSERT_EQ(result.First(), 1) << c.Case << ": " << result.Name();
        EXPECT_FALSE(fs::exists(target / "backup")) << c.Case;
        EXPECT_FALSE(fs::exists(target / "staging/leftover")) << c.Case;
        EXPECT_TRUE(ContentImporter::IsInstalled(target.string())) << c.Case;
    }
}

TEST(ContentImporterImport, IncompleteStagingIsRejectedAndRemoved) {
    const struct {
        const char* Case;
        const char* Missing;
    } cases[] = {{"no second archive", "tail"}, {"no archive entry", "maps.dat"}};
    for (const auto& c : cases) {
        const std::string name(c.Case);
        Selection selection(name == "no archive entry" ? Without(RequiredEntries(), "maps.dat") : RequiredEntries());
        // Drops tail from the selection, as it is the last path. The file still exists on disk, so
        // this shows that the importer goes by the list and not by the folder.
        if (name == "no second archive") selection.Paths.pop_back();
        TempDirectory temp;
        ContentImporter importer = QuickImporter();
        const LibraryOptions result = importer.RunImport(RequestFor(selection, temp / "target"), {});
        EXPECT_EQ(result.First(), 0) << c.Case;
        // The gap is found after staging and not by the first checks, which is why a report exists
        // and the staging folder has been made and then emptied.
        EXPECT_EQ(result.Second(), ContentImporter::KindIncomplete) << c.Case;
        EXPECT_NE(result.Name().find(c.Missing), std::string::npos) << c.Case << ": " << result.Name();
        EXPECT_NE(ContentImporter::ReportOf(result), nullptr) << c.Case;
        EXPECT_TRUE(fs::is_empty(temp / "target/staging")) << c.Case;
        EXPECT_FALSE(fs::exists(temp / "target/content")) << c.Case;
    }
}

TEST(ContentImporterImport, ProbeRejectionKeepsTheInstalledContent) {
    // The full check with no known content accepts nothing.
    TempDirectory temp;
    const fs::path target = temp / "target";
    WriteFileText(target / "content/current.ini", "current");
    Selection selection;
    ContentImporter importer;
    const LibraryOptions result = importer.RunImport(RequestFor(selection, target), {});
    EXPECT_EQ(result.First(), 0);
    EXPECT_EQ(result.Second(), ContentImporter::KindIncomplete);
    // The digests of head and tail are returned even though the import was turned down.
    EXPECT_EQ(result.PropertyMap().size(), 2u);
    EXPECT_EQ(ReadFileText(target / "content/current.ini"), "current");
    EXPECT_TRUE(fs::is_empty(target / "staging"));
}

TEST(ContentImporterImport, CheckFailuresWriteNothing) {
    Selection selection;
    selection.Add("tool.exe", LegacyBytes("x"));
    TempDirectory temp;
    ContentImporter importer = QuickImporter();
    const LibraryOptions result = importer.RunImport(RequestFor(selection, temp / "target"), {});
    EXPECT_EQ(result.First(), 0);
    EXPECT_EQ(result.Second(), 3);
    EXPECT_NE(result.Name().find("tool.exe"), std::string::npos);
    // The checks run before anything is created, so even the target folder itself must be absent.
    EXPECT_FALSE(fs::exists(temp / "target"));
    Selection small;
    // One byte of space can hold no selection, so this fails on space alone, with a selection that
    // is otherwise fine.
    const LibraryOptions full = importer.RunImport(RequestFor(small, temp / "target", 1), {});
    EXPECT_EQ(full.Second(), 4);
    EXPECT_FALSE(fs::exists(temp / "target"));
    // A main archive that does not read cannot be sized.
    Selection unreadable;
    WriteFileText(unreadable.Folder / "tail", "not an archive");
    const LibraryOptions unsized = importer.RunImport(RequestFor(unreadable, temp / "target"), {});
    // An unreadable archive has no known extracted size, so it is reported with the same kind as
    // too little space. The message names the file, which lets a user tell the two apart.
    EXPECT_EQ(unsized.Second(), 4);
    EXPECT_NE(unsized.Name().find("tail"), std::string::npos) << unsized.Name();
    EXPECT_FALSE(fs::exists(temp / "target"));
}

TEST(ContentImporterImport, ASecondImportIntoTheSameFolderIsRefused) {
    TempDirectory temp;
    const fs::path target = temp / "target";
    fs::create_directories(target);
    // Another holder of the folder's lock, as a running import would be.
    const int folder = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // The lock file is opened relative to the folder. The folder's descriptor is closed right
    // after and the lock can still be taken, so it does not depend on that descriptor staying
    // open.
    FileLock held = FileLock::OpenAt(folder, ContentImporter::LockFileName);
    ::close(folder);
    ASSERT_TRUE(held.TryAcquire());
    Selection selection;
    ContentImporter importer = QuickImporter();
    const LibraryOptions busy = importer.RunImport(RequestFor(selection, target), {});
    EXPECT_EQ(busy.First(), 0);
    // The second import does not wait for the lock but returns at once with a kind of its own.
    EXPECT_EQ(busy.Second(), ContentImporter::KindBusy);
    EXPECT_FALSE(fs::exists(target / "content"));
    EXPECT_FALSE(ContentImporter::IsInstalled(target.string()));
    // The same importer and selection succeed once the lock is free, so the refusal came from the
    // lock and left nothing behind that blocks a retry.
    held.Release();
    EXPECT_EQ(importer.RunImport(RequestFor(selection, target), {}).First(), 1);
    EXPECT_TRUE(ContentImporter::IsInstalled(target.string()));
}

TEST(ContentImporterConstruction, RefusesAbsentParts) {
    EXPECT_THROW(ContentImporter(nullptr, true), ArgumentNullError);
    // The callback is checked as well: passing an explicit null is an error, while leaving the
    // argument out is allowed.
    EXPECT_THROW(ContentImporter(std::make_shared<ContentProbe>(), true, nullptr), ArgumentNullError);
    const ContentImporter importer(std::make_shared<ContentProbe>(), false,
                                   [](std::string_view path) { return path == "yes"; });
    // The lambda accepts one exact text, so the two different answers prove that the given
    // callback is the one being called and that its argument reaches it.
    EXPECT_TRUE(ContentImporter::InvokeCallback(importer, "yes"));
    EXPECT_FALSE(ContentImporter::InvokeCallback(importer, "no"));
    // The full check is on unless it is switched off, so forgetting the argument gives the
    // stricter importer.
    EXPECT_TRUE(ContentImporter().FullCheck());
    EXPECT_FALSE(ContentImporter(false).FullCheck());
}

} // namespace ContentImporterTests
