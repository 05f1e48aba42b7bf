/*
 * Exercises the two ways of judging a content directory: a quick probe that looks for non-empty
 * files, and a full check that hashes the reserved files into one digest and looks it up in a
 * table of known contents. Each file becomes a record of name, category, length and hash, and the
 * digest runs over the records in name order. The fixture computes that digest independently and
 * hands it to the probe as known. A recording opener and a capturing log sink then show which
 * files were read and what was reported.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NoFollowFileOpener.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ContentDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ContentProbe.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/DiagnosticText.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ReservedFileRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ContentProbeTests {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class CapturingSink final : public LogSink {
public:
    // Joins channel and text as "storage: ...", the form the tests search for. The lock lets lines
    // arrive from more than one thread.
    void Write(std::string_view channel, std::string_view line) override {
        std::lock_guard guard(lock_);
        lines_.emplace_back(std::string(channel) + ": " + std::string(line));
    }
    // Returns a copy made under the lock, so a test can walk the lines while others may still be
    // added.
    std::vector<std::string> Lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

// Every path an opener was asked for, passed on to the real opener.
class RecordingOpener final : public IReadOpener {
public:
    // The path is noted before the real open, so an attempt that fails is recorded too.
    std::unique_ptr<Stream> OpenRead(std::string_view path) const override {
        std::lock_guard guard(lock_);
        paths_.emplace_back(path);
        return NoFollowFileOpener().OpenRead(path);
    }
    Names Paths() const {
        std::lock_guard guard(lock_);
        return paths_;
    }

private:
    // The interface's OpenRead is const, so the lock and the list it fills must be mutable.
    mutable std::mutex lock_;
    mutable Names paths_;
};

// The same seed gives the same bytes on each run, because the output of std::mt19937 is fixed by
// the standard.
std::string RandomBytes(std::mt19937& random, std::size_t count) {
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// An existing file is truncated, which the tests use to replace the content of a reserved file.
// Binary mode keeps the bytes unchanged.
void WriteFile(const fs::path& path, std::string_view content) { std::ofstream(path, std::ios::binary) << content; }

// Gathers all that a probe reports, so that one comparison with the defaulted operator covers
// statuses and name lists together, including the order of names.
struct Report {
    std::array<int32_t, 4> statuses;
    Names first;
    Names second;
    Names third;
    bool operator==(const Report&) const = default;
};

Report Of(const EntryListState& state) {
    return {{state.A(), state.B(), state.C(), state.D()}, state.FirstList(), state.SecondList(), state.ThirdList()};
}

// GoogleTest finds this by argument-dependent lookup and uses it for failure messages, which would
// otherwise show the raw bytes of the struct.
void PrintTo(const Report& report, std::ostream* out) {
    *out << "(" << report.statuses[0] << ", " << report.statuses[1] << ", " << report.statuses[2] << ", "
         << report.statuses[3] << ")";
    for (const Names* list : {&report.first, &report.second, &report.third}) {
        *out << " [";
        for (const std::string& name : *list) *out << name << " ";
        *out << "]";
    }
}

const Names NoNames;
// The order within each group matters, since lists are compared element by element with the ones
// the probe returns.
const Names FirstGroup{"head", "tail"};
const Names SecondGroup{"maps", "packages"};
const Names ThirdGroup{"release.txt", "release.sig"};

// The six reserved files in the table's order, with their categories.
const std::pair<std::string, ItemKind> ReservedFiles[] = {
    {"head", ItemKind::Item0}, {"tail", ItemKind::Item0},     {"manifest.dat", ItemKind::Item1},
    {"maps", ItemKind::Item2}, {"packages", ItemKind::Item2}, {"store.lock", ItemKind::Item3},
};

StatusTriple State(EntryState state) { return StatusTriple(state, EntryPhase::Phase0, ResultCode::None); }

// What a complete content set is known to hold.
ContentDescriptor::KnownContent CompleteContent() {
    // State3 is reported as 2 and State0 as 0, so an accepted set with these statuses reads (2, 2,
    // 2, 0). The empty second part means that no failures are stored.
    return {{{ItemKind::Item0, State(EntryState::State3)},
             {ItemKind::Item1, State(EntryState::State2)},
             {ItemKind::Item2, State(EntryState::State3)},
             {ItemKind::Item3, State(EntryState::State2)},
             {ItemKind::Item4, State(EntryState::State0)}},
            {}};
}

// A content directory of our own: the six reserved files with random bytes,
// and the digest its full check arrives at when every file is read in
// this order.
class ContentFolder : public ::testing::Test {
protected:
    // The sink goes in before any probe runs, so no line is missed. The path is made canonical so
    // that recorded paths can be compared with those built from content_.
    void SetUp() override {
        previousSink_ = InstallLogSink(sink_);
        root_ = fs::canonical(folder_.Path());
        content_ = root_ / "content";
        fs::create_directory(content_);
        std::mt19937 random(276);
        IncrementalDigest digest;
        for (const auto& [name, category] : ReservedFiles) {
            // Lengths run from 100 to 5099 bytes, so no reserved file is empty; an empty one would
            // be refused in the full check.
            const std::string bytes = RandomBytes(random, 100 + random() % 5000);
            WriteFile(content_ / name, bytes);
            contents_[name] = bytes;
        }
        std::vector<std::pair<std::string, ItemKind>> sorted(std::begin(ReservedFiles), std::end(ReservedFiles));
        // Pairs sort by name first, and the names differ, so the category never decides. The
        // table's second name, "tail", moves to the end: head, manifest.dat, maps, packages,
        // store.lock, tail. Appending in table order would give another digest.
        std::sort(sorted.begin(), sorted.end());
        for (const auto& [name, category] : sorted) {
            const std::string& bytes = contents_[name];
            // The digest covers the record bytes, not the file contents; those enter through their
            // hash inside the record.
            digest.Append(
                ReservedFileRecord(name, category, static_cast<int64_t>(bytes.size()), HashHexOfText(bytes)).Bytes());
        }
        completeDigest_ = digest.HexSoFar();
    }
    // Puts the former sink back, or later tests would go on logging into this fixture's.
    void TearDown() override { InstallLogSink(previousSink_); }

    // Probes made here share opener_, so its recorded paths add up over all of them within one
    // test. The table maps a digest to the content it stands for; with an empty list no digest is
    // known.
    ContentProbe Knowing(std::initializer_list<std::pair<std::string, ContentDescriptor::KnownContent>> known) {
        auto table = std::make_shared<ContentDescriptor::Table>();
        for (const auto& [digest, content] : known) table->emplace(digest, content);
        return ContentProbe(opener_, table);
    }
    ContentProbe KnowingTheCompleteSet() { return Knowing({{completeDigest_, CompleteContent()}}); }

    // Searches all lines since SetUp by substring, so text from any earlier probe of the same test
    // counts as well.
    bool Logged(std::string_view part) const {
        const auto lines = sink_->Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    Veltor::Testing::TempDirectory folder_;
    fs::path root_;
    fs::path content_;
    // Keeps the bytes written for each name, so a test can write a twin, a copy or an altered
    // version.
    std::map<std::string, std::string> contents_;
    std::string completeDigest_;
    std::shared_ptr<RecordingOpener> opener_ = std::make_shared<RecordingOpener>();
    std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
    std::shared_ptr<LogSink> previousSink_;
};

TEST(ContentProbeTest, TheQuickProbeCountsOnlyNonEmptyRegularFilesDirectlyInTheDirectory) {
    Veltor::Testing::TempDirectory folder;
    const fs::path root = fs::canonical(folder.Path());
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        Report expected;
    };
    // Both files of a group are needed for status 2; one alone gives 0. The third status follows
    // the first in these cases, and the list of the third group stays empty in the quick probe.
    const Case cases[] = {
        {"the first group and an empty maps",
         [](const fs::path& d) {
             WriteFile(d / "head", "h");
             WriteFile(d / "tail", "t");
             // An empty file counts as missing, so "maps" is listed beside "packages", which was
             // never made.
             WriteFile(d / "maps", "");
         },
         {{2, 0, 2, 0}, NoNames, SecondGroup, NoNames}},
        {"both groups in other letter cases",
         [](const fs::path& d) {
             // Reserved names match in any letter case, so these four complete both groups.
             for (const char* name : {"HEAD", "Tail", "mAps", "PACKAGES"}) WriteFile(d / name, "x");
         },
         {{2, 2, 2, 0}, NoNames, NoNames, NoNames}},
        {"an empty head",
         [](const fs::path& d) {
             WriteFile(d / "head", "");
             WriteFile(d / "tail", "t");
         },
         {{0, 0, 0, 0}, {"head"}, SecondGroup, NoNames}},
        {"a link and a FIFO under the first group's names",
         [](const fs::path& d) {
             WriteFile(d / "real", "content");
             // The target has content, so only the fact that this is a link keeps it from being
             // counted.
             fs::create_symlink(d / "real", d / "head");
             // A plain blocking open of a FIFO for reading waits for a writer, and none comes
             // here, so a probe that did this would hang the test.
             ASSERT_EQ(::mkfifo((d / "tail").c_str(), 0600), 0);
         },
         {{0, 0, 0, 0}, FirstGroup, SecondGroup, NoNames}},
        {"the names one folder down or as directories",
         [](const fs::path& d) {
             fs::create_directory(d / "head");
             fs::create_directory(d / "below");
             WriteFile(d / "below/tail", "t");
         },
         {{0, 0, 0, 0}, FirstGroup, SecondGroup, NoNames}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A directory of its own for each case keeps files of one case out of the next.
        const fs::path directory = root / std::to_string(index++);
        fs::create_directory(directory);
        c.make(directory);
        EXPECT_EQ(Of(ContentProbe().ProbeDirectory(directory.string())), c.expected);
    }
    // A missing directory and an empty path give the same report as an empty directory, not an
    // exception.
    const Report nothing{{0, 0, 0, 0}, FirstGroup, SecondGroup, NoNames};
    EXPECT_EQ(Of(ContentProbe().ProbeDirectory((root / "missing").string())), nothing);
    EXPECT_EQ(Of(ContentProbe().ProbeDirectory("")), nothing);
}

TEST(ContentProbeTest, ReportsAreBuiltFromStatusesAndTheNamesSeen) {
    // "HEAD" satisfies "head", so the set ignores letter case and the first list holds "tail"
    // alone.
    ContentProbe::NameSet seen{"HEAD", "maps"};
    EXPECT_EQ(Of(ContentProbe::BuildReport(1, 0, 1, 0, seen)),
              (Report{{1, 0, 1, 0}, {"tail"}, {"packages"}, ThirdGroup}));
    // With the same names seen, the first two lists stay the same even at status 2, while the
    // third list disappears. So the first two come from the names and the third from the statuses.
    EXPECT_EQ(Of(ContentProbe::BuildReport(2, 2, 2, 2, seen)), (Report{{2, 2, 2, 2}, {"tail"}, {"packages"}, NoNames}));

    // "Tail" covers "tail" in another case, and "other" is ignored because it belongs to no group.
    EXPECT_EQ(ContentProbe::MissingNames({"Tail", "other"}, ContentProbe::FirstGroup), Names{"head"});

    const ContentProbe::NameSet all{"head", "tail", "maps", "packages"};
    struct Case {
        ContentProbe::NameSet seen;
        std::set<int32_t> marked;
        bool fourth;
        std::array<int32_t, 4> expected;
    };
    // Without an accepted set, a group whose names were all seen gives 1, and a marked category
    // gives 1 even if nothing was seen. Mark 0 raises the first and third statuses, mark 2 the
    // second, and the flag sets the fourth to 2. A lone "head" gives 0.
    const Case cases[] = {
        {{}, {}, false, {0, 0, 0, 0}},     {all, {}, false, {1, 1, 1, 0}},      {{}, {0}, true, {1, 0, 1, 2}},
        {{}, {2, 3}, false, {0, 1, 0, 0}}, {{"head"}, {}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(ContentProbe::Evaluate(c.seen, c.marked, c.fourth)).statuses, c.expected);

    // A failed entry counts as present at the same level as State2, so a fault lowers a status to
    // 1 and does not make the content look absent.
    const std::pair<EntryState, int32_t> presences[] = {
        {EntryState::State0, 0}, {EntryState::Failed, 1}, {EntryState::State2, 1}, {EntryState::State3, 2}};
    for (const auto& [state, presence] : presences) {
        const StatusTriple status = State(state);
        EXPECT_EQ(ContentProbe::PresenceOf(&status), presence);
    }
    EXPECT_THROW(ContentProbe::PresenceOf(nullptr), NullReferenceError);
    EXPECT_THROW(ContentProbe(nullptr), ArgumentNullError);
}

TEST(ContentProbeTest, TheDigestOfAStreamIsReadBlockByBlockUnderTheDeadline) {
    std::mt19937 random(1);
    const std::string bytes = RandomBytes(random, 10000);
    const auto clock = std::make_shared<ManualStorageClock>(5);
    const Deadline deadline(clock, 5, std::chrono::seconds(1));
    // Block 7 does not divide 10000: after 1428 full reads 4 bytes remain, so a short last read
    // must hash just what it returned. Block 65536 takes the whole stream at once.
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{65536}}) {
        MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()), false);
        std::vector<uint8_t> buffer(block);
        EXPECT_EQ(ContentProbe::ComputeDigest(stream, clock.get(), deadline, buffer), HashHexOfText(bytes));
    }
    // An empty stream still yields a digest instead of an error.
    MemoryStream empty;
    EXPECT_EQ(ContentProbe::ComputeDigest(empty, clock.get(), deadline),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()), false);
    // This clock shows the same time as the other, yet it is refused: a deadline can be judged
    // only by the clock it was made with.
    const ManualStorageClock otherClock(5);
    EXPECT_THROW(ContentProbe::ComputeDigest(stream, &otherClock, deadline), ArgumentError);
    // Advancing by exactly the allowed second is enough, so the limit itself already counts as
    // expired.
    clock->Advance(std::chrono::seconds(1));
    EXPECT_THROW(ContentProbe::ComputeDigest(stream, clock.get(), deadline), TimeoutError);
}

TEST(ReservedFileRecordTest, TheByteFormIsFixedAndBadPartsAreRefused) {
    const std::string digest(64, 'a');
    // Numbers are little-endian. The name length 4 takes four bytes, then come "head", the
    // category 2 in four bytes, the file length in eight, and the digest length 64 in four.
    // Together with the 64 digest characters this makes 88 bytes. A change of width or order would
    // change all content digests.
    std::vector<uint8_t> expected{4, 0, 0, 0, 'h', 'e', 'a', 'd', 2, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 64, 0, 0, 0};
    expected.insert(expected.end(), digest.begin(), digest.end());
    EXPECT_EQ(ReservedFileRecord("head", ItemKind::Item2, 0x80000000LL, digest).Bytes(), expected);

    struct Case {
        std::string name;
        int32_t category;
        int64_t length;
        std::string digest;
        std::string parameter;
    };
    // Each case spoils one part and leaves the others valid, so the reported parameter is certain.
    // The largest length accepted is 0x80000000, used above; one more is refused. Digests must be
    // 64 characters in lower case.
    const Case cases[] = {
        {"", 0, 1, digest, "canonicalName"},
        {"a/b", 0, 1, digest, "canonicalName"},
        {"head", 5, 1, digest, "category"},
        {"head", 0, -1, digest, "length"},
        {"head", 0, 0x80000001LL, digest, "length"},
        {"head", 0, 1, std::string(64, 'A'), "digest"},
        {"head", 0, 1, std::string(63, 'a'), "digest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        // EXPECT_THROW could check the type but not the parameter name, so the error is caught by
        // hand.
        try {
            ReservedFileRecord(c.name, static_cast<ItemKind>(c.category), c.length, c.digest);
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.ParamName(), c.parameter);
        }
    }
}

TEST(DiagnosticTextTest, ControlCharactersNeverReachTheLog) {
    // One control character becomes one "?", even when it takes two or three bytes in UTF-8, as in
    // the fourth case. A byte that is not valid UTF-8 becomes the replacement character instead.
    // The explicit length in the last case keeps the NUL and the "x" after it.
    const std::pair<std::string, std::string> cases[] = {
        {"plain name", "plain name"},
        {"line\nbreak\r", "line?break?"},
        {"\x1b[31mred", "?[31mred"},
        {"c1 \xc2\x85 and \xe2\x80\xa8", "c1 ? and ?"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},
        {std::string("nul\0x", 5), "nul?x"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(WithoutControlCharacters(text), expected);
}

TEST_F(ContentFolder, AKnownCompleteSetIsCompleteAndAnUnknownOneOnlyPresent) {
    const Report complete{{2, 2, 2, 0}, NoNames, NoNames, NoNames};
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory(content_.string())), complete);
    // Every reserved file was opened once, in the byte order of the paths.
    Names opened = opener_->Paths();
    EXPECT_EQ(opened.size(), 6u);
    // Sorted paths show that the full check orders the files itself, since a directory listing
    // comes in no promised order.
    EXPECT_TRUE(std::is_sorted(opened.begin(), opened.end()));

    // The program knows no content yet: the same set is present, not accepted.
    EXPECT_EQ(Of(ContentProbe().VerifyDirectory(content_.string())),
              (Report{{1, 1, 1, 0}, NoNames, NoNames, ThirdGroup}));
    // The refusal concerns the set as a whole, so the line names neither a category nor a subject.
    EXPECT_TRUE(Logged("storage: The content set was not accepted: category none, subject '', kind 6"));

    // One changed byte is another set.
    WriteFile(content_ / "maps", contents_["maps"] + "x");
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory(content_.string())),
              (Report{{1, 1, 1, 0}, NoNames, NoNames, ThirdGroup}));

    // Unlike the quick probe, the full check also lists the third group when nothing is found.
    const Report nothing{{0, 0, 0, 0}, FirstGroup, SecondGroup, ThirdGroup};
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory((root_ / "missing").string())), nothing);
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory("")), nothing);
    // No list at all is an error of the caller, whereas an empty or missing directory is an
    // ordinary finding.
    EXPECT_THROW(KnowingTheCompleteSet().VerifyFiles(std::nullopt), ArgumentNullError);
}

TEST_F(ContentFolder, TheBundlesStatusesDecideAndItsFailuresAreLogged) {
    ContentDescriptor::KnownContent failed = CompleteContent();
    // The files and their digest stay unchanged; only the stored statuses differ. Failed turns the
    // second status into 1, and State2 for the fifth category turns the fourth into 1, which gives
    // (2, 1, 2, 1).
    failed.Statuses.at(ItemKind::Item2) = StatusTriple(EntryState::Failed, EntryPhase::Phase0, ResultCode::Malformed);
    failed.Failures.emplace(ItemKind::Item2, StorageResult::Create(ResultKind::Entry16, ItemKind::Item2,
                                                                   std::string("maps"), ResultCode::Malformed));
    failed.Statuses.at(ItemKind::Item4) = State(EntryState::State2);
    EXPECT_EQ(Of(Knowing({{completeDigest_, failed}}).VerifyDirectory(content_.string())),
              (Report{{2, 1, 2, 1}, NoNames, NoNames, NoNames}));
    EXPECT_TRUE(Logged("The content set has a fault: category 2, subject 'maps', kind 16"));
}

TEST_F(ContentFolder, ASecondReservedNameInAnotherCaseMarksItsCategoryAndIsNotRead) {
    // Sorted first, so it is the one read; the lower-case twin is refused.
    WriteFile(content_ / "HEAD", contents_["head"]);
    // The twin has the same bytes and the record uses the reserved spelling, so the set is still
    // accepted and the second status stays 2. The mark on the category of "head" alone lowers the
    // first and third to 1.
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory(content_.string())),
              (Report{{1, 2, 1, 0}, NoNames, NoNames, ThirdGroup}));
    const Names opened = opener_->Paths();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), (content_ / "HEAD").string()), 1);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), (content_ / "head").string()), 0);
    EXPECT_TRUE(Logged("'head' is there twice"));
}

TEST_F(ContentFolder, AReservedNameThatIsNoRegularFileIsRefusedReportedAndMarked) {
    const fs::path elsewhere = root_ / "elsewhere";
    // The link's target has exactly the expected bytes, so a check that followed links would
    // accept the set.
    WriteFile(elsewhere, contents_["packages"]);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a link to the same bytes", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a link leaves its target alone, so "elsewhere" survives. The first round
        // removes the regular file, the second the link.
        fs::remove_all(content_ / "packages");
        c.make(content_ / "packages");
        // "packages" is listed as missing, yet the second status is 1 and not 0, because the
        // refused entry marks its category. Without its record the digest is unknown, so the other
        // groups stay at 1 as well.
        const Report expected{{1, 1, 1, 0}, NoNames, {"packages"}, ThirdGroup};
        EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory(content_.string())), expected);
        EXPECT_TRUE(Logged("'packages' is not a regular file"));
    }
    // A directory is not listed as a file; named as one, it is refused too.
    fs::remove_all(content_ / "packages");
    fs::create_directory(content_ / "packages");
    Names paths;
    // VerifyFiles takes the paths as given, so the directory reaches the check for regular files,
    // which a listing of files would have kept from it.
    for (const auto& [name, category] : ReservedFiles) paths.push_back((content_ / name).string());
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyFiles(paths)).statuses, (std::array<int32_t, 4>{1, 1, 1, 0}));
    // Absent altogether, the file is only missing.
    fs::remove_all(content_ / "packages");
    // Nothing was refused here, so no mark is set and the second status falls to 0. This is the
    // difference between a missing file and a bad one.
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory(content_.string())).statuses,
              (std::array<int32_t, 4>{1, 0, 1, 0}));
}

TEST_F(ContentFolder, AnUnreadableReservedFileIsReportedAndMarked) {
    // The system's refusal as the opener reports it, so that the case runs
    // for the super-user too.
    class RefusingOpener final : public IReadOpener {
    public:
        std::unique_ptr<Stream> OpenRead(std::string_view path) const override {
            // The message ends in a line break on purpose, to see below that it is cleaned before
            // it is logged.
            if (path.ends_with("/tail")) throw IoError("The file cannot be opened: Permission denied\n", EACCES);
            return NoFollowFileOpener().OpenRead(path);
        }
    };
    auto table = std::make_shared<ContentDescriptor::Table>();
    table->emplace(completeDigest_, CompleteContent());
    const ContentProbe probe(std::make_shared<RefusingOpener>(), table);
    // "tail" was not read, so it is missing from the digest and from the names seen. The mark
    // still gives the first status 1.
    EXPECT_EQ(Of(probe.VerifyDirectory(content_.string())), (Report{{1, 1, 1, 0}, {"tail"}, NoNames, ThirdGroup}));
    EXPECT_TRUE(Logged("'tail' cannot be read: The file cannot be opened: Permission denied?"));
    // The quick probe takes it for a file that is not there.
    EXPECT_EQ(Of(probe.ProbeDirectory(content_.string())), (Report{{0, 2, 0, 0}, {"tail"}, NoNames, NoNames}));
}

TEST_F(ContentFolder, OtherFilesChangeNothingButAnAcceptedExtensionSetsTheFourthStatus) {
    // Files under other names take no part in the digest, so the set is still accepted.
    WriteFile(content_ / "notes.txt", "notes");
    fs::create_directory(content_ / "extra");
    WriteFile(content_ / "extra/readme", "readme");
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory(content_.string())),
              (Report{{2, 2, 2, 0}, NoNames, NoNames, NoNames}));
    // The extension counts in any letter case and in a subdirectory. It changes the fourth status
    // alone, without touching the digest.
    WriteFile(content_ / "extra/level.MAP", "map");
    EXPECT_EQ(Of(KnowingTheCompleteSet().VerifyDirectory(content_.string())),
              (Report{{2, 2, 2, 2}, NoNames, NoNames, NoNames}));
}

TEST_F(ContentFolder, ReservedFilesAreHashedInNameOrderIntoTheDescriptorsOutcome) {
    // This step returns the outcome of the descriptor itself, before it is turned into the numbers
    // and name lists of a report.
    const auto outcome = KnowingTheCompleteSet().HashReservedFiles(content_.string(), nullptr);
    ASSERT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.Value()->Statuses(), CompleteContent().Statuses);
    EXPECT_EQ(opener_->Paths().front(), (content_ / "head").string());

    CancellationSource cancelled;
    cancelled.Cancel();
    // Cancellation before the start comes back as a failed outcome and is not thrown.
    const auto stopped = KnowingTheCompleteSet().HashReservedFiles(content_.string(), &cancelled);
    ASSERT_FALSE(stopped.Succeeded());
    EXPECT_EQ(stopped.Error().Kind(), ResultKind::Cancelled);

    const auto unknown = ContentProbe().HashReservedFiles(content_.string(), nullptr);
    ASSERT_FALSE(unknown.Succeeded());
    EXPECT_EQ(unknown.Error(), StorageResult::Create(ResultKind::Rejected, {}, {}, ResultCode::DigestMismatch));

    // A directory that cannot be found is reported as its first reserved file being absent, and an
    // empty path gives the same result.
    const StorageResult notThere =
        StorageResult::Create(ResultKind::Entry17, ItemKind::Item0, std::string("head"), ResultCode::NotPresent);
    for (const std::string& missing : {(root_ / "missing").string(), std::string()}) {
        const auto outcome = KnowingTheCompleteSet().HashReservedFiles(missing, nullptr);
        ASSERT_FALSE(outcome.Succeeded());
        EXPECT_EQ(outcome.Error(), notThere);
        // The numbers are checked beside the names, so renumbering the enumerations is noticed;
        // logged lines show kinds as numbers.
        EXPECT_EQ(static_cast<int32_t>(outcome.Error().Kind()), 17);
        EXPECT_EQ(static_cast<int32_t>(outcome.Error().Code()), 13);
    }

    // A directory without reserved files still hashes: no records at all.
    fs::create_directory(root_ / "empty");
    const std::string noRecords = HashHexOfText("");
    EXPECT_TRUE(
        Knowing({{noRecords, CompleteContent()}}).HashReservedFiles((root_ / "empty").string(), nullptr).Succeeded());

    // An empty reserved file is invalid data and raises an exception, unlike the refusals above,
    // which come back as outcomes.
    WriteFile(content_ / "store.lock", "");
    EXPECT_THROW(KnowingTheCompleteSet().HashReservedFiles(content_.string(), nullptr), InvalidDataError);
}

TEST(ContentDescriptorTest, OnlyAKnownDigestGivesABundle) {
    const auto clock = std::make_shared<ManualStorageClock>();
    auto table = std::make_shared<ContentDescriptor::Table>();
    const std::string known(64, 'b');
    table->emplace(known, CompleteContent());
    const ContentDescriptor descriptor(table, clock);
    const Deadline deadline(clock, 0, std::chrono::seconds(1));

    EXPECT_TRUE(descriptor.Check(known, deadline, nullptr).Succeeded());
    // A digest of the right form that is not in the table is a mismatch, while text of the wrong
    // form is malformed, so callers can tell the two apart.
    EXPECT_EQ(descriptor.Check(std::string(64, 'c'), deadline, nullptr).Error().Code(), ResultCode::DigestMismatch);
    EXPECT_EQ(descriptor.Check("not a digest", deadline, nullptr).Error().Code(), ResultCode::Malformed);
    EXPECT_TRUE(ContentDescriptor::ProductionTable()->empty());
    EXPECT_THROW(ContentDescriptor(nullptr, clock), ArgumentNullError);
    EXPECT_THROW(ContentDescriptor(table, nullptr), ArgumentNullError);

    // Even a known digest is refused once the full second has passed, so time is checked
    // regardless of the table.
    clock->Advance(std::chrono::seconds(1));
    EXPECT_THROW(descriptor.Check(known, deadline, nullptr), TimeoutError);
}

} // namespace ContentProbeTests
