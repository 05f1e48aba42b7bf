/*
 * Checks how data-tree text turns into content records. Text is parsed into a node, a record is
 * constructed from that node, and the resulting fields are compared. The longest test follows the
 * chain from a definition to the two files it names, which LoadSources and LoadDownloads read from
 * an in-memory file system, and on to the PackageDownloadInfo made from a download entry. The
 * others cover the installed check against real files and the error for a value that does not
 * convert.
 */
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/PackageDownloadContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ContentRecordsTests {

// Gives the node of the first top-level entry and ignores later ones. Text without any entry makes
// at(0) throw, so a mistyped test text fails loudly instead of reading past the end.
TextNode NodeOf(std::string_view text) {
    std::vector<TextEntry> entries = ParseTextString(text, SharedText("test.yaml"), true);
    return entries.at(0).Node();
}

TEST(ContentRecordsTest, PackageIsInstalledWhenEveryTestFileExists) {
    Veltor::Testing::TempDirectory temp;
    Veltor::Testing::WriteFileText(temp / "present.dat", "x");
    const std::string present = (temp / "present.dat").string();
    const std::string missing = (temp / "missing.dat").string();
    struct Case {
        std::vector<std::string> files;
        bool installed;
    };
    // A package without test files counts as installed, since nothing is missing. One missing file
    // is enough to turn the answer to false, even beside a present one.
    const Case cases[] = {{{}, true}, {{present}, true}, {{present, missing}, false}, {{missing}, false}};
    for (const Case& c : cases) {
        ContentPackageRecord package;
        package.TestFiles = c.files;
        EXPECT_EQ(package.IsInstalled(), c.installed) << c.files.size();
    }
}

TEST(ContentRecordsTest, DefinitionReadsItsPackagesInOrder) {
    // The value of LaunchMod ends up in TargetMod. Sources and Downloads hold only file names
    // here: the constructor gets no file system, so those files are read later by the Load calls.
    const TextNode node = NodeOf("ContentDefinition:\n"
                                 "\tLaunchMod: example\n"
                                 "\tQuickDownload: basefiles\n"
                                 "\tPackages:\n"
                                 "\t\tbase: package-base\n"
                                 "\t\t\tTitle: package-base\n"
                                 "\t\t\tIdentifier: base\n"
                                 "\t\t\tSources: disc, other\n"
                                 "\t\t\tDownload: basefiles\n"
                                 "\t\t\tRequired: true\n"
                                 "\t\tmusic:\n"
                                 "\t\t\tTitle: package-music\n"
                                 "\tSources: sources.yaml\n"
                                 "\tDownloads: downloads.yaml\n");
    const ContentDefinition definition(node);
    EXPECT_EQ(definition.TargetMod, "example");
    EXPECT_EQ(definition.QuickDownload, "basefiles");
    ASSERT_EQ(definition.Packages.Count(), 2u);
    EXPECT_EQ(definition.Packages.At(0).first, "base");
    const ContentPackageRecord& base = *definition.Packages.At(0).second;
    EXPECT_EQ(base.Identifier, "base");
    // The comma-separated value is split and the blank after the comma is dropped.
    EXPECT_EQ(base.SourceKeys, (std::vector<std::string>{"disc", "other"}));
    EXPECT_EQ(base.DownloadKey, "basefiles");
    EXPECT_TRUE(base.Required);
    const ContentPackageRecord& music = *definition.Packages.At(1).second;
    // The music entry has nothing but a title, so these lines pin the defaults for left-out keys:
    // not required, no sources and an empty download key.
    EXPECT_FALSE(music.Required);
    EXPECT_TRUE(music.SourceKeys.empty());
    EXPECT_TRUE(music.DownloadKey.empty());

    // The file names must match the Sources and Downloads values of the definition above, as the
    // Load calls look the files up by them.
    Veltor::Testing::MemoryFileSystem files({{"sources.yaml", "disc: The disc\n"
                                                              "\tType: Folder\n"
                                                              "\tIdFiles: a.dat\n"
                                                              "\tInstall:\n"
                                                              "\t\tfirst:\n"
                                                              "\t\tpackage-base:\n"
                                                              "other: Another copy\n"},
                                             {"downloads.yaml", "basefiles: Base files\n"
                                                                "\tURL: https://127.0.0.1/base.zip\n"
                                                                "\tMirrorList: https://127.0.0.1/mirrors.txt\n"
                                                                "\tSHA256: abc\n"
                                                                "\tExtract:\n"
                                                                "\t\t^SupportDir/a.dat: a.dat\n"}});
    const ContentSourceTable sources = definition.LoadSources(files);
    ASSERT_EQ(sources.Count(), 2u);
    const ContentSource& disc = *sources.Get("disc");
    EXPECT_EQ(disc.Title, "The disc");
    EXPECT_EQ(disc.TypeName(), "Folder");
    EXPECT_EQ(disc.IdFiles, (std::vector<std::string>{"a.dat"}));
    // The disc entry does not set this list, so the shared default applies.
    EXPECT_EQ(disc.DefaultList, ContentSource::SharedDefaultList());
    // Both install entries are empty, yet they still count as entries. An entry without an Install
    // key has no value at all, as the check on the other source shows.
    ASSERT_TRUE(disc.InstallEntries.has_value());
    EXPECT_EQ(disc.InstallEntries->size(), 2u);
    EXPECT_FALSE(sources.Get("other")->TypeNode.has_value());
    EXPECT_FALSE(sources.Get("other")->InstallEntries.has_value());

    const ContentDownloadTable downloads = definition.LoadDownloads(files);
    const PackageDownloadInfo info = downloads.Get("basefiles")->ToDownloadInfo();
    EXPECT_EQ(info.Title, "Base files");
    EXPECT_EQ(info.DirectAddress, "https://127.0.0.1/base.zip");
    EXPECT_EQ(info.MirrorListAddress, "https://127.0.0.1/mirrors.txt");
    EXPECT_EQ(info.ExpectedDigest, "abc");
    // The entry names no type, so Zip is the default.
    EXPECT_EQ(info.PackageType, "Zip");
    ASSERT_EQ(info.ExtractionMap.Count(), 1u);
    // The second part of the pair is the name inside the archive; the key holds the place it is
    // extracted to.
    EXPECT_EQ(info.ExtractionMap.At(0).second, "a.dat");
}

TEST(ContentRecordsTest, AValueThatDoesNotConvertIsAContentError) {
    // The conversion happens while the record is constructed, so the error comes from the
    // constructor and not from a later look at Required.
    EXPECT_THROW(ContentPackageRecord(NodeOf("p:\n\tRequired: perhaps\n")), ContentError);
}

} // namespace ContentRecordsTests
} // namespace Veltor::Common
