/*
 * Checks how files and archive entry names are sorted into risk classes. File tests write small
 * samples into a temporary directory and classify them by path, first looking at the header alone,
 * then at extension and header together, then at the kind of file. Entry names are judged as text,
 * without touching the disk.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Risk/FileRiskClassifier.h"

#include "TestSupport/Files/TempDirectory.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace FileRiskClassifierTests {

// Binary mode keeps the bytes exact. The stream closes on return, so the content is on file before
// the classifier opens it; an empty vector still creates an empty file.
std::string Write(const Veltor::Testing::TempDirectory& dir, const std::string& name,
                  const std::vector<uint8_t>& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(FileRiskClassifierTest, HeaderNeedsFourBytes) {
    const Veltor::Testing::TempDirectory dir;
    struct Case {
        std::vector<uint8_t> bytes;
        bool executable;
    };
    // The first two cases differ by one byte: MZ with three bytes is no executable, with four it
    // is, whatever the last two hold. CA FE BA BE counts in either byte order, but ZM does not.
    const Case cases[] = {
        {{'M', 'Z', 0}, false},
        {{'M', 'Z', 0, 1}, true},
        {{'M', 'Z', 'x', 'y', 'z'}, true},
        {{0xCA, 0xFE, 0xBA, 0xBE}, true},
        {{0xBE, 0xBA, 0xFE, 0xCA}, true},
        {{0x7F, 'E', 'L', 'F'}, true},
        {{0xCF, 0xFA, 0xED, 0xFE}, true},
        {{0xFE, 0xED, 0xFA, 0xCE}, true},
        {{'Z', 'M', 0, 0}, false},
        {{}, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        // The counter gives each case its own file.
        const std::string path = Write(dir, fmt::format("f{}.bin", number++), c.bytes);
        EXPECT_EQ(IsNativeExecutable(path), c.executable) << path;
    }
    // The header check throws for a missing file, whereas ClassifyFile answers Unknown for one.
    EXPECT_THROW(IsNativeExecutable((dir / "missing").string()), IoError);
}

TEST(FileRiskClassifierTest, ClassifiesFilesByExtensionThenHeader) {
    const Veltor::Testing::TempDirectory dir;
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    const std::vector<uint8_t> elf{0x7F, 'E', 'L', 'F', 1};
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        FileRisk risk;
    };
    // An executable extension decides even over plain text, and an executable header overrides an
    // allowed extension. Case is ignored here, so rules.DAT is allowed. Plain content does not
    // rescue an unlisted or absent extension, which stays Unknown.
    const Case cases[] = {
        {"tool.EXE", text, FileRisk::Executable}, {"rules.dat", elf, FileRisk::Executable},
        {"rules.DAT", text, FileRisk::Allowed},   {"notes.txt", text, FileRisk::Allowed},
        {"notes.doc", text, FileRisk::Unknown},   {"noextension", text, FileRisk::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileRiskClassifier::ClassifyFile(Write(dir, c.name, c.bytes)), c.risk) << c.name;
    // Absent, empty and missing paths are answers, not errors.
    EXPECT_EQ(FileRiskClassifier::ClassifyFile(std::nullopt), FileRisk::Unknown);
    EXPECT_EQ(FileRiskClassifier::ClassifyFile(std::string()), FileRisk::Unknown);
    EXPECT_EQ(FileRiskClassifier::ClassifyFile((dir / "missing.dat").string()), FileRisk::Unknown);
}

TEST(FileRiskClassifierTest, OnlyARegularFileIsJudged) {
    const Veltor::Testing::TempDirectory dir;
    // Every path in this test ends in .dat and this content is allowed, so a different answer for
    // the others comes from the kind of file or its permissions.
    const std::string target = Write(dir, "real.dat", {'a', 'b', 'c', 'd'});
    // The link points at a file that is itself Allowed, so Unknown shows that the link is not
    // judged by its target.
    std::filesystem::create_symlink(target, dir / "link.dat");
    std::filesystem::create_directory(dir / "folder.dat");
    const std::string fifo = (dir / "pipe.dat").string();
    // Must stop the test on failure: a missing pipe would also be Unknown, and the check below
    // would pass without testing a FIFO.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = Write(dir, "locked.dat", {'a', 'b', 'c', 'd'});
    std::filesystem::permissions(locked, std::filesystem::perms::none);

    EXPECT_EQ(FileRiskClassifier::ClassifyFile(target), FileRisk::Allowed);
    // A FIFO with no writer would block a plain open; it must answer at once.
    for (const std::string name : {"link.dat", "folder.dat", "pipe.dat"})
        EXPECT_EQ(FileRiskClassifier::ClassifyFile((dir / name).string()), FileRisk::Unknown) << name;
    // Root can read the file despite its permissions, so the check would not hold there.
    if (::geteuid() != 0) {
        EXPECT_EQ(FileRiskClassifier::ClassifyFile(locked), FileRisk::Unknown);
    }
}

TEST(FileRiskClassifierTest, EntryNamesTheEarliestFindingWins) {
    using Names = std::vector<std::optional<std::string>>;
    struct Case {
        Names names;
        FileRisk risk;
    };
    // Allowed names are passed over until one yields a finding, and swapping a.exe with
    // BIN/readme.txt swaps the result, so order decides and not severity. Folders count too:
    // Game.App makes a harmless data file Executable. A trailing slash does not hide tool.exe, and
    // names that are absent, empty or all slashes yield no finding.
    const Case cases[] = {
        {{"maps/level.map", "tools\\run.exe"}, FileRisk::Executable},
        {{"////"}, FileRisk::Allowed},
        {{std::nullopt, ""}, FileRisk::Allowed},
        {{}, FileRisk::Allowed},
        {{"BIN/readme.txt", "a.exe"}, FileRisk::Reserved},
        {{"a.exe", "BIN/readme.txt"}, FileRisk::Executable},
        {{"Game.App/contents/data.dat"}, FileRisk::Executable},
        {{"shortcut.LNK"}, FileRisk::Reserved},
        {{"tool.exe/"}, FileRisk::Executable},
        {{"/etc/passwd"}, FileRisk::Reserved},
        {{"deep/lib/x.dat"}, FileRisk::Allowed},
    };
    for (const Case& c : cases) {
        // Guards front(), which is undefined on an empty list; the text only labels a failure.
        const std::string first = c.names.empty() ? std::string() : c.names.front().value_or("(absent)");
        EXPECT_EQ(FileRiskClassifier::ClassifyEntryNames(c.names), c.risk) << first;
    }
    // A null list is a caller error, unlike an empty list, which is Allowed.
    EXPECT_THROW(FileRiskClassifier::ClassifyEntryNames(nullptr), ArgumentNullError);
}

} // namespace FileRiskClassifierTests
