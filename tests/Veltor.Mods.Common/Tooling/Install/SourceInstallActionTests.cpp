/*
 * Runs the install actions for copies, raw regions, legacy archives, zips and two kinds of cabinet
 * against temporary folders. A test writes its source files, then hands a short install text to
 * Run, which parses it and calls the action. The outcome is judged by the files in the support
 * directory, the list of installed targets, the progress messages and the log. Failure tests also
 * check how far an action got before it threw, since the installed list is what a clean-up goes
 * by. The temporary target file and the naming of action types are tested on their own.
 */
#include "Veltor.Mods.Common/Tooling/Install/CopyFilesAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractCabinetAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractLegacyArchiveAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractRawRegionAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractVolumeCabinetAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractZipAction.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallTargetFile.h"
#include "Veltor.Mods.Common/Tooling/Install/LegacyArchiveDirectory.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include "../../Migration/CabinetTestWriter.h"
#include "../../Migration/ImplodeTestEncoder.h"
#include "../../Migration/InstallCabinetTestWriter.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SourceInstallActionTests {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::string TextOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Overwrites bytes in place and grows the buffer when the field ends past it. The value 3000, or
// 0x0BB8, in four bytes becomes B8 0B 00 00.
void PutLittleEndian(Bytes& out, std::size_t at, uint32_t value, int bytes) {
    if (out.size() < at + static_cast<std::size_t>(bytes)) out.resize(at + static_cast<std::size_t>(bytes));
    for (int k = 0; k < bytes; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
}

struct LegacyFile {
    std::string Name;
    std::string Data;
};

// A legacy install archive written byte by byte: the header, each file's
// literal-only imploded data, then the directory. `count` overrides the
// file count field.
Bytes LegacyArchive(const std::vector<LegacyFile>& files, int count = -1) {
    // The header starts as zeros. Its file count and directory position are filled in below, once
    // the data has been laid out.
    Bytes out(LegacyArchiveDirectory::HeaderBytes, 0);
    std::vector<std::pair<uint32_t, uint32_t>> stored;
    for (const LegacyFile& file : files) {
        Common::Testing::ImplodeTestEncoder encoder(0, 4);
        const Bytes packed = encoder.Encode(BytesOf(file.Data), false);
        // Keeps the packed size and the start of the data. This has to come before the insert,
        // while out.size() is still the position where the file will begin.
        stored.emplace_back(static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(out.size()));
        out.insert(out.end(), packed.begin(), packed.end());
    }
    // A count of 0 gives an archive whose directory bytes are there but which declares no files.
    PutLittleEndian(out, LegacyArchiveDirectory::FileCountPosition,
                    static_cast<uint32_t>(count < 0 ? files.size() : count), 2);
    // The directory begins where the data ends, so the position is taken before the first entry is
    // appended.
    PutLittleEndian(out, LegacyArchiveDirectory::DirectoryPositionField, static_cast<uint32_t>(out.size()), 4);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t at = out.size();
        // An entry is 30 fixed bytes, the name, then 13 more bytes; for "one.mix" that makes 50.
        // Packed size stands at 7, data position at 11 and name length at 29. The 0xEE filler
        // keeps the bytes that are not set from passing for zeros.
        out.resize(at + 30, 0xEE);
        PutLittleEndian(out, at + 7, stored[i].first, 4);
        PutLittleEndian(out, at + 11, stored[i].second, 4);
        out[at + 29] = static_cast<uint8_t>(files[i].Name.size());
        out.insert(out.end(), files[i].Name.begin(), files[i].Name.end());
        out.resize(out.size() + 13, 0xEE);
    }
    return out;
}

class SourceInstallActionTest : public ::testing::Test {
protected:
    // Loads the shared message table, which is state of the whole process. Without it the expected
    // lines such as "Copying a.dat" could not be compared word for word.
    SourceInstallActionTest() {
        // The sample package's texts, so that the messages are the lines
        // the installer shows.
        ::Veltor::Testing::MemoryFileSystem files(
            {{"sample.ftl",
              ::Veltor::Testing::ReadFileText(fs::path(VELTOR_SOURCE_DIR) / "content/sample/messages/sample.ftl")}});
        const std::vector<std::string> manifest = {"sample.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
    }
    // Empties the shared table again so that later tests in the process do not depend on whether
    // this fixture ran before them.
    ~SourceInstallActionTest() override {
        const ::Veltor::Testing::MemoryFileSystem none;
        Localization::Shared().Initialize("en", {}, none);
    }

    // The action node of "Action: <value>" and the lines below it.
    TextNode Node(const std::string& text) {
        // The name given here is what error messages cite with a line number, so "install.yaml:2"
        // means the second line of a test's text. The parsed entries stay in the fixture until the
        // next call replaces them.
        entries_ = ParseTextString(text, SharedText("install.yaml"), true);
        return entries_.at(0).Node();
    }

    // An exception from the action passes straight through, leaving the installed list and the
    // messages as they stood at the failure; the failure tests rely on that.
    void Run(SourceInstallAction& action, const std::string& text) {
        action.Run(Node(text), source.Path().string(), nullptr, installed,
                   [this](const std::string& line) { messages.push_back(line); });
    }

    void WriteSource(const std::string& name, const Bytes& bytes) {
        ::Veltor::Testing::WriteFileText(source / name, TextOf(bytes));
    }

    // What the support directory holds, temporary files included.
    std::vector<std::string> InstalledTree() const {
        std::vector<std::string> names;
        // Folders are not listed, so an empty result can still mean that empty folders were made.
        // Files directly in the log folder are left out too. The sort below is needed because
        // directory iteration has no fixed order.
        for (const auto& item : fs::recursive_directory_iterator(support.Path()))
            if (!item.is_directory() && item.path().parent_path() != support.Logs())
                names.push_back(item.path().lexically_relative(support.Path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Gives a target's full path in the form in which it appears in the installed list, the log
    // and error messages.
    std::string Target(const std::string& name) const { return (support.Path() / name).string(); }
    std::string Read(const std::string& name) const { return ::Veltor::Testing::ReadFileText(support.Path() / name); }

    ::Veltor::Testing::TempSupportDirectory support;
    ::Veltor::Testing::TempDirectory source;
    ::Veltor::Testing::CapturedLog log;
    // Both lists grow over all runs of one test. Clear them before a second run whose results are
    // compared as a whole.
    std::vector<std::string> installed;
    std::vector<std::string> messages;

private:
    std::vector<TextEntry> entries_;
};

TEST_F(SourceInstallActionTest, CopiesFilesAndSkipsTargetsThatExist) {
    ::Veltor::Testing::WriteFileText(source / "disc/a.dat", "alpha");
    ::Veltor::Testing::WriteFileText(source / "disc/sub/b.dat", "beta");
    ::Veltor::Testing::WriteFileText(support.Path() / "content/b.dat", "kept");
    CopyFilesAction copy;
    // The action's value is the folder below the source root, and each child line maps a target to
    // a file in that folder. The second target already exists with other content.
    Run(copy, "Copy: disc\n\t^SupportDir/content/a.dat: a.dat\n\t^SupportDir/content/b.dat: sub/b.dat\n");

    EXPECT_EQ(Read("content/a.dat"), "alpha");
    EXPECT_EQ(Read("content/b.dat"), "kept");
    // A skipped target is not listed, so a clean-up that goes by this list leaves a file that
    // stood there before the install alone. It gets a log line but no progress message either.
    EXPECT_EQ(installed, std::vector<std::string>{Target("content/a.dat")});
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"install: Extracting " + (source / "disc/a.dat").string() + " to " +
                                                   Target("content/a.dat"),
                                               "install: Skipping installed file " + Target("content/b.dat")}));
    EXPECT_EQ(messages, std::vector<std::string>{"Copying a.dat"});
    EXPECT_EQ(InstalledTree(), (std::vector<std::string>{"content/a.dat", "content/b.dat"}));
}

TEST_F(SourceInstallActionTest, ATargetBelowAnEarlierTargetsFileFailsAsTheInstallsOwnError) {
    ::Veltor::Testing::WriteFileText(source / "disc/a.dat", "alpha");
    CopyFilesAction copy;
    try {
        // The order matters: "f" must already be a file when the second entry needs "f/x" as a
        // folder. Neither path is wrong by itself, so the clash shows up while installing.
        Run(copy, "Copy: disc\n\t^SupportDir/f: a.dat\n\t^SupportDir/f/x/b.dat: a.dat\n");
        FAIL() << "a folder where a file stands";
    } catch (const IoError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Cannot make the folder " + Target("f/x") +
                                                       " for the installed file " + Target("f/x/b.dat")));
    }
    // The first target stays installed, the second is listed for the
    // clean-up of a failed install.
    EXPECT_EQ(Read("f"), "alpha");
    EXPECT_EQ(installed, (std::vector<std::string>{Target("f"), Target("f/x/b.dat")}));
    EXPECT_EQ(InstalledTree(), std::vector<std::string>{"f"});
}

TEST_F(SourceInstallActionTest, AFileOfReportedLengthReportsRisingPercentagesAndASmallOneOneLine) {
    ::Veltor::Testing::WriteFileText(source / "big.bin", std::string(30 << 20, 'b'));
    ::Veltor::Testing::WriteFileText(source / "small.bin", std::string(1 << 20, 's'));
    CopyFilesAction copy;
    Run(copy, "Copy:\n\t^SupportDir/big.bin: big.bin\n");
    ASSERT_GT(messages.size(), 2u);
    EXPECT_EQ(messages.front(), "Copying big.bin (0%)");
    EXPECT_EQ(messages.back(), "Copying big.bin (100%)");
    for (std::size_t i = 1; i < messages.size(); ++i) {
        // Reads the number after the bracket; stoi stops at the percent sign, so "Copying big.bin
        // (42%)" gives 42. The comparison allows equal neighbours but no step back.
        const auto percent = [](const std::string& line) { return std::stoi(line.substr(line.find('(') + 1)); };
        EXPECT_LE(percent(messages[i - 1]), percent(messages[i])) << messages[i];
    }
    // The messages of the first copy would otherwise stand in front of the single line expected
    // for the 1 MiB file.
    messages.clear();
    Run(copy, "Copy:\n\t^SupportDir/small.bin: small.bin\n");
    EXPECT_EQ(messages, std::vector<std::string>{"Copying small.bin"});
    EXPECT_EQ(fs::file_size(support.Path() / "big.bin"), 30u << 20);
    EXPECT_EQ(fs::file_size(support.Path() / "small.bin"), 1u << 20);
}

TEST_F(SourceInstallActionTest, RawRegionsCopyTheirRangeAndEntriesWithoutOffsetOrLengthAreLoggedOnce) {
    WriteSource("setup.bin", BytesOf("0123456789"));
    ExtractRawRegionAction regions;
    // Of the four entries two are complete. Offset 2 with length 3 takes "234" from the ten bytes;
    // offset 10 with length 0 lies exactly at the end and makes an empty file. An entry lacking
    // either field is skipped and the run goes on.
    Run(regions, "Regions: setup.bin\n"
                 "\t^SupportDir/a.bin:\n\t\tOffset: 2\n\t\tLength: 3\n"
                 "\t^SupportDir/no-length.bin:\n\t\tOffset: 2\n"
                 "\t^SupportDir/no-offset.bin:\n\t\tLength: 2\n"
                 "\t^SupportDir/empty.bin:\n\t\tOffset: 10\n\t\tLength: 0\n");
    EXPECT_EQ(Read("a.bin"), "234");
    EXPECT_EQ(installed, (std::vector<std::string>{Target("a.bin"), Target("empty.bin")}));
    EXPECT_EQ(InstalledTree(), (std::vector<std::string>{"a.bin", "empty.bin"}));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "install: " + Target("no-length.bin") + " has no length; skipped"),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "install: " + Target("no-offset.bin") + " has no offset; skipped"),
              1);
    EXPECT_EQ(messages, (std::vector<std::string>{"Extracting a.bin", "Extracting empty.bin"}));
}

TEST_F(SourceInstallActionTest, ARegionOutsideItsSourceFailsNamingTheEntryBeforeItIsListed) {
    WriteSource("setup.bin", BytesOf("0123456789"));
    // With ten bytes of source, 8 + 3 ends at 11. The negative values must not wrap into large
    // unsigned ones, and 2147483647 + 1 must not overflow a 32-bit sum into something that looks
    // in range.
    for (const std::string& range :
         std::vector<std::string>{"\t\tOffset: 8\n\t\tLength: 3\n", "\t\tOffset: -1\n\t\tLength: 3\n",
                                  "\t\tOffset: 1\n\t\tLength: -3\n", "\t\tOffset: 2147483647\n\t\tLength: 1\n"}) {
        ExtractRawRegionAction regions;
        try {
            Run(regions, "Regions: setup.bin\n\t^SupportDir/a.bin:\n" + range);
            ADD_FAILURE() << range;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("install.yaml:2"), std::string::npos) << error.what();
        }
        // The installed list is shared by all four ranges and never cleared, so one early listing
        // would fail the later rounds as well.
        EXPECT_TRUE(installed.empty());
        EXPECT_TRUE(InstalledTree().empty());
    }
}

TEST_F(SourceInstallActionTest, ASourceWithTheDirectoryTokenResolvesThroughThePlatformDirectories) {
    ::Veltor::Testing::WriteFileText(support.Path() / "downloads/setup.bin", "platform");
    ::Veltor::Testing::WriteFileText(source / "^SupportDir/downloads/setup.bin", "source root");
    ExtractRawRegionAction regions;
    // Both readings of the path lead to a real file, because the source folder has a folder
    // literally named "^SupportDir". The eight bytes tell them apart: "platform" against "source
    // r".
    Run(regions, "Regions: ^SupportDir/downloads/setup.bin\n\t^SupportDir/a.bin:\n\t\tOffset: 0\n\t\tLength: 8\n");
    EXPECT_EQ(Read("a.bin"), "platform");
}

TEST_F(SourceInstallActionTest, PathsOutsideTheirBoundsAreRefusedBeforeAnythingIsWritten) {
    ::Veltor::Testing::TempDirectory elsewhere;
    fs::create_directories(support.Path() / "content");
    // Writing through this link would put a file outside the support directory although the path's
    // text stays inside it, so checking the text alone is not enough.
    fs::create_symlink(elsewhere.Path(), support.Path() / "content/linked");
    ::Veltor::Testing::WriteFileText(source / "disc/a.dat", "alpha");
    struct Case {
        std::string name;
        std::string text;
        std::string where; // what the message names
    };
    // Most cases begin with a valid ok.dat entry. If entries were checked one at a time while
    // being written, it would already be installed when the bad entry is reached, and the checks
    // in the loop would see it. A bad source folder belongs to no single entry, so there the
    // message is expected to name the value.
    const std::vector<Case> cases = {
        {"parent segment", "Copy: disc\n\t^SupportDir/ok.dat: a.dat\n\t^SupportDir/x/../../out.dat: a.dat\n",
         "install.yaml:3"},
        {"outside the roots",
         "Copy: disc\n\t^SupportDir/ok.dat: a.dat\n\t" + (elsewhere / "out.dat").string() + ": a.dat\n",
         "install.yaml:3"},
        {"relative target", "Copy: disc\n\tout.dat: a.dat\n", "install.yaml:2"},
        {"the root itself", "Copy: disc\n\t^SupportDir: a.dat\n", "install.yaml:2"},
        {"link among the folders",
         "Copy: disc\n\t^SupportDir/ok.dat: a.dat\n\t^SupportDir/content/linked/out.dat: a.dat\n", "install.yaml:3"},
        {"source file climbs out", "Copy: disc\n\t^SupportDir/ok.dat: a.dat\n\t^SupportDir/b.dat: ../../b.dat\n",
         "install.yaml:3"},
        {"source folder climbs out", "Copy: ../disc\n\t^SupportDir/ok.dat: a.dat\n", "../disc"},
        // Names the file system cannot hold, refused before the first
        // folder is made rather than by the system half way.
        {"target name too long",
         "Copy: disc\n\t^SupportDir/ok.dat: a.dat\n\t^SupportDir/x/" + std::string(300, 'H') + "/a.dat: a.dat\n",
         "install.yaml:3"},
        {"source name too long",
         "Copy: disc\n\t^SupportDir/ok.dat: a.dat\n\t^SupportDir/b.dat: " + std::string(300, 'b') + "\n",
         "install.yaml:3"},
        {"target path too long",
         "Copy: disc\n\t^SupportDir/ok.dat: a.dat\n\t^SupportDir" +
             [] {
                 // Each folder name has 250 characters, within the usual limit of 255 for one
                 // name, but twenty of them with their slashes make 5020, past the 4096 that Linux
                 // allows for a whole path. This tests the total length apart from the single
                 // name.
                 std::string folders;
                 for (int i = 0; i < 20; ++i) folders += "/" + std::string(250, 'f');
                 return folders;
             }() +
             "/a.dat: a.dat\n",
         "install.yaml:3"},
    };
    for (const Case& c : cases) {
        CopyFilesAction copy;
        try {
            Run(copy, c.text);
            ADD_FAILURE() << c.name;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << c.name << ": " << error.what();
        }
        EXPECT_TRUE(installed.empty()) << c.name;
        // The link made above does not show up here: is_directory follows it, and InstalledTree
        // leaves out directories.
        EXPECT_EQ(InstalledTree(), std::vector<std::string>{}) << c.name;
        // Looks at the far side of the link and at the absolute target, which the support
        // directory's own listing would miss.
        EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << c.name;
    }
    // The same bounds hold for the source file of a region: climbing out of the source root,
    // climbing out through the directory token, and a plain absolute path.
    for (const std::string& value :
         std::vector<std::string>{"../setup.bin", "^SupportDir/../../setup.bin", "/etc/hostname"}) {
        ExtractRawRegionAction regions;
        EXPECT_THROW(Run(regions, "Regions: " + value + "\n\t^SupportDir/a.bin:\n\t\tOffset: 0\n\t\tLength: 1\n"),
                     ContentError)
            << value;
    }
    EXPECT_TRUE(InstalledTree().empty());
}

TEST_F(SourceInstallActionTest, LegacyArchivesExtractThroughTheImplodeDecoder) {
    // Two files of different packed sizes, so the second is found only if its stored position is
    // used.
    WriteSource("setup.z", LegacyArchive({{"one.mix", "first file"}, {"two.mix", std::string(5000, 'q')}}));
    ExtractLegacyArchiveAction legacy;
    Run(legacy, "Legacy: setup.z\n\t^SupportDir/a/one.mix: one.mix\n\t^SupportDir/a/two.mix: two.mix\n");
    EXPECT_EQ(Read("a/one.mix"), "first file");
    EXPECT_EQ(Read("a/two.mix"), std::string(5000, 'q'));
    EXPECT_EQ(installed, (std::vector<std::string>{Target("a/one.mix"), Target("a/two.mix")}));
    EXPECT_EQ(messages, (std::vector<std::string>{"Extracting one.mix", "Extracting two.mix"}));
}

TEST_F(SourceInstallActionTest, ALegacyArchiveWithoutTheNameFailsBeforeTheTargetIsListed) {
    // The count of 0 hides the entry for "one.mix" whose bytes are still in the directory, so the
    // lookup must go by the header's count.
    WriteSource("empty.z", LegacyArchive({{"one.mix", "first file"}}, 0));
    ::Veltor::Testing::WriteFileText(support.Path() / "a/old.mix", "old");
    ExtractLegacyArchiveAction legacy;
    EXPECT_THROW(Run(legacy, "Legacy: empty.z\n\t^SupportDir/a/old.mix: old.mix\n\t^SupportDir/a/one.mix: one.mix\n"),
                 KeyNotFoundError);
    EXPECT_TRUE(installed.empty());
    // The file that stood there before the run survives, and no part of the failed target is left
    // beside it.
    EXPECT_EQ(InstalledTree(), std::vector<std::string>{"a/old.mix"});
}

TEST_F(SourceInstallActionTest, ABrokenLegacyArchiveFailsNamingTheEntry) {
    Bytes pastEnd = LegacyArchive({{"one.mix", "first file"}});
    // Five of the 13 bytes after the name are missing, so the entry cannot be read whole and the
    // message can give just its number.
    pastEnd.resize(pastEnd.size() - 5); // the last entry's tail is cut off
    Bytes dataPastEnd = LegacyArchive({{"one.mix", "first file"}});
    // Counts back from the end over the entry's fixed bytes and the seven letters of "one.mix" to
    // reach the entry's start. The 7 in the next line is something else, the position of the
    // packed size within the entry.
    const std::size_t entry = dataPastEnd.size() - (LegacyArchiveDirectory::EntryFixedBytes + 7);
    // The directory stays readable, but the size now reaches far past the end of the file. The
    // name is known by then, so the message gives name and number.
    PutLittleEndian(dataPastEnd, entry + 7, 0x7FFFFFF0u, 4);
    for (const auto& [bytes, text] : {std::pair{pastEnd, "Entry 0"}, std::pair{dataPastEnd, "'one.mix' (entry 0)"}}) {
        WriteSource("broken.z", bytes);
        ExtractLegacyArchiveAction legacy;
        try {
            Run(legacy, "Legacy: broken.z\n\t^SupportDir/one.mix: one.mix\n");
            ADD_FAILURE() << text;
        } catch (const InvalidDataError& error) {
            EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
        }
        EXPECT_TRUE(installed.empty());
    }
}

TEST_F(SourceInstallActionTest, AFailureMidWriteLeavesTheTargetListedButNoFile) {
    // The stored length cuts the imploded data short: the decoder runs out
    // of input halfway through the file.
    Bytes archive = LegacyArchive({{"one.mix", std::string(9000, 'x')}});
    const std::size_t entry = archive.size() - (LegacyArchiveDirectory::EntryFixedBytes + 7);
    // Changes the stored size alone; the data and its position stay as they were, so the archive
    // opens and the name is found before decoding fails.
    PutLittleEndian(archive, entry + 7, 3000, 4);
    WriteSource("cut.z", archive);
    ExtractLegacyArchiveAction legacy;
    EXPECT_THROW(Run(legacy, "Legacy: cut.z\n\t^SupportDir/a/one.mix: one.mix\n"), EndOfStreamError);
    // The target is listed before its data is written, so a clean-up knows of it even when writing
    // breaks off. The half-written file itself is gone by the time the error arrives.
    EXPECT_EQ(installed, std::vector<std::string>{Target("a/one.mix")});
    EXPECT_TRUE(InstalledTree().empty());

    // A second run installs it once the source is whole.
    installed.clear();
    // The failed run must leave nothing at the target: a remnant would count as an installed file
    // and be skipped here.
    WriteSource("cut.z", LegacyArchive({{"one.mix", std::string(9000, 'x')}}));
    Run(legacy, "Legacy: cut.z\n\t^SupportDir/a/one.mix: one.mix\n");
    EXPECT_EQ(Read("a/one.mix"), std::string(9000, 'x'));
}

TEST_F(SourceInstallActionTest, ZipEntriesAreListedBeforeTheyAreWrittenAndReportDone) {
    WriteSource("pack.zip", ::Veltor::Testing::WriteZipArchive(
                                {{"maps/one.map", "stored map", false}, {"art.shp", std::string(20000, 'a'), true}}));
    ExtractZipAction zip;
    Run(zip, "Zip: pack.zip\n\t^SupportDir/maps/one.map: maps/one.map\n\t^SupportDir/art.shp: art.shp\n");
    EXPECT_EQ(Read("maps/one.map"), "stored map");
    EXPECT_EQ(Read("art.shp"), std::string(20000, 'a'));
    EXPECT_EQ(installed, (std::vector<std::string>{Target("maps/one.map"), Target("art.shp")}));
    // Messages show the bare file name, "one.map", whereas the log line checked next keeps the
    // entry's whole path, "maps/one.map".
    EXPECT_EQ(messages, (std::vector<std::string>{"Extracting one.map (100%)", "Extracting art.shp (100%)"}));
    EXPECT_EQ(log.Lines().front(), "install: Extracting maps/one.map to " + Target("maps/one.map"));

    installed.clear();
    // A name the zip does not hold fails before its target is listed. The cabinet action differs:
    // there the target is already on the list when the lookup fails.
    EXPECT_THROW(Run(zip, "Zip: pack.zip\n\t^SupportDir/missing.map: missing.map\n"), KeyNotFoundError);
    EXPECT_TRUE(installed.empty());
}

TEST_F(SourceInstallActionTest, CabinetEntriesExtractWithTheirPercentages) {
    const std::string data = "cabinet file one" + std::string(3000, 'z');
    // Both files lie in one run of data. "cabinet file one" fills the first 16 bytes and two.dat
    // takes the 3000 after them, so a wrong start would mix the two contents.
    WriteSource("data.cab", Common::Testing::Cabinet(BytesOf(data), 1024, {{"one.dat", 0, 16}, {"two.dat", 16, 3000}}));
    ExtractCabinetAction cabinet;
    Run(cabinet, "Cab: data.cab\n\t^SupportDir/one.dat: one.dat\n\t^SupportDir/two.dat: two.dat\n");
    EXPECT_EQ(Read("one.dat"), "cabinet file one");
    EXPECT_EQ(Read("two.dat"), std::string(3000, 'z'));
    ASSERT_FALSE(messages.empty());
    // Checks the start of the line alone, leaving open which percentage comes last.
    EXPECT_TRUE(messages.back().starts_with("Extracting two.dat (")) << messages.back();

    installed.clear();
    EXPECT_THROW(Run(cabinet, "Cab: data.cab\n\t^SupportDir/three.dat: three.dat\n"), KeyNotFoundError);
    // Listed although nothing was written: whoever goes by this list must cope with a target that
    // does not exist.
    EXPECT_EQ(installed, std::vector<std::string>{Target("three.dat")});
    EXPECT_FALSE(fs::exists(support.Path() / "three.dat"));
    EXPECT_EQ(InstalledTree(), (std::vector<std::string>{"one.dat", "two.dat"}));
}

TEST_F(SourceInstallActionTest, AVolumeCabinetNeedsBothItsVolumesAndItsTargets) {
    WriteSource("data1.hdr", BytesOf("header"));
    ExtractVolumeCabinetAction volumes;
    // First the Volumes node is missing, then the Extract node. The header file holds just the
    // word "header", so these errors have to come from reading the install text, not from the
    // cabinet.
    EXPECT_THROW(Run(volumes, "Cab: data1.hdr\n\tExtract:\n\t\t^SupportDir/a: a\n"), KeyNotFoundError);
    EXPECT_THROW(Run(volumes, "Cab: data1.hdr\n\tVolumes:\n\t\t1: data1.cab\n"), KeyNotFoundError);
    // The volume number 70000 is refused as an error of the install text, as is the path that
    // climbs out in the next check. Neither reaches the search for a volume file.
    EXPECT_THROW(Run(volumes, "Cab: data1.hdr\n\tVolumes:\n\t\t70000: data1.cab\n\tExtract:\n"), ContentError);
    EXPECT_THROW(Run(volumes, "Cab: data1.hdr\n\tVolumes:\n\t\t1: ../data1.cab\n\tExtract:\n"), ContentError);
    // A volume that is missing fails before the cabinet is read.
    EXPECT_THROW(Run(volumes, "Cab: data1.hdr\n\tVolumes:\n\t\t1: data1.cab\n\tExtract:\n"), FileNotFoundError);
    EXPECT_TRUE(installed.empty());
}

TEST_F(SourceInstallActionTest, AVolumeCabinetExtractsFromItsVolumesByKey) {
    const Bytes readme = BytesOf("hello, cabinet");
    Common::Testing::InstallCabinetVolume one;
    CabinetFileDescriptor stored{.FileIndex = 0, .ExpandedSize = static_cast<uint32_t>(readme.size())};
    // The volume comes first because Add returns the position of the data, which the descriptor
    // must carry before the header is built from it.
    stored.DataOffset = one.Add(readme);
    stored.Name = "readme.txt";
    // Matches the key "1" under Volumes in the install text, which leads to disc/data1.cab; the
    // volume need not lie beside its header.
    stored.Volume = 1;
    WriteSource("data1.hdr",
                Common::Testing::InstallCabinetHeader(2u << 24 | 600, {"data"}, {{"Core", 0, 0}}, {stored}));
    WriteSource("disc/data1.cab", one.File());
    ExtractVolumeCabinetAction volumes;
    // The entry's key joins the names given to the header above: "Core", then "data", then the
    // descriptor's "readme.txt".
    Run(volumes, "Cab: data1.hdr\n\tVolumes:\n\t\t1: disc/data1.cab\n\tExtract:\n"
                 "\t\t^SupportDir/readme.txt: Core/data/readme.txt\n");
    EXPECT_EQ(Read("readme.txt"), "hello, cabinet");
    EXPECT_EQ(installed, std::vector<std::string>{Target("readme.txt")});
    // The fourteen bytes produce the opening line at 0% and no further one.
    EXPECT_EQ(messages, std::vector<std::string>{"Extracting readme.txt (0%)"});
}

TEST(InstallTargetFileTest, TheTargetAppearsOnlyWhenCommittedAndNeverReplacesAFile) {
    ::Veltor::Testing::TempDirectory dir;
    {
        // Leaving the block without a Commit drops what was written. That is how an action that
        // throws half way leaves no file behind.
        InstallTargetFile file(dir / "a.bin");
        file.Output().Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("abc"), 3));
        EXPECT_FALSE(fs::exists(dir / "a.bin"));
    }
    EXPECT_TRUE(fs::is_empty(dir.Path()));

    // Both are open for the same target before either is committed, so the existence of a.bin
    // cannot be settled when the object is made; Commit has to refuse by itself.
    InstallTargetFile first(dir / "a.bin");
    InstallTargetFile second(dir / "a.bin");
    first.Commit();
    EXPECT_THROW(second.Commit(), IoError);
    // The one entry is the first file's a.bin. The second object is still alive here, so its
    // temporary file must already have been removed by the failed Commit.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// The type name is the key up to the first "@" with "Action" added. With two signs, as in
// "ExtractRawRegion@a@b", cutting at the last one would leave "ExtractRawRegion@a" and name no
// type.
TEST(SourceInstallActionNameTest, AnActionKeyNamesItsTypeUpToItsFirstAtSign) {
    EXPECT_EQ(SourceInstallAction::TypeNameOf("CopyFiles"), "CopyFilesAction");
    EXPECT_EQ(SourceInstallAction::TypeNameOf("ExtractZip@2"), "ExtractZipAction");
    EXPECT_EQ(SourceInstallAction::TypeNameOf("ExtractRawRegion@a@b"), "ExtractRawRegionAction");
}

} // namespace SourceInstallActionTests
} // namespace Veltor::Common
