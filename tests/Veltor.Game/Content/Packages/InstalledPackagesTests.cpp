/*
 * Checks the catalogue that InstalledPackages builds from two lists: folders to search for
 * packages, and package folders given by their own paths. The constructor reads the manifests,
 * keeps the good packages sorted by id and logs the ones it turns down instead of throwing. When
 * ids collide, the tests tell the winner by an extra manifest entry. Loading a further manifest on
 * request is stricter and throws, and after Dispose it is refused.
 */
#include "Veltor.Game/Content/Packages/InstalledPackages.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/CountingSection.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Veltor {
namespace InstalledPackagesTests {

namespace fs = std::filesystem;

// A short manifest that is accepted; without its ContextObject line it is rejected as invalid
// data. Tests append entries to it to tell copies apart.
constexpr std::string_view Good = "Packages: Default\nContextObject: Rules\n";

// A package folder; no manifest when the text is empty.
fs::path MakePackage(const fs::path& folder, std::string_view manifest) {
    fs::create_directories(folder);
    if (!manifest.empty()) Testing::WriteFileText(folder / "manifest.yaml", manifest);
    return folder;
}

// Returns the log lines that contain the given part, in their original order.
std::vector<std::string> Containing(const std::vector<std::string>& lines, std::string_view part) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

TEST(InstalledPackages, ListsTheGoodPackagesAndLogsTheBadOnes) {
    Testing::TempDirectory temp;
    fs::path search = temp / "search";
    MakePackage(search / "beta", "Packages: Default\n"); // no ContextObject
    MakePackage(search / "alpha", Good);
    MakePackage(search / "gamma", ""); // no manifest: silently not a package
    MakePackage(search / "Bad_Id", Good);
    Testing::WriteFileText(search / "loose-file", "not a folder");
    // The id comes from the folder's name without the extension, so delta.pkg is installed as
    // "delta", even though its path is passed below with a trailing slash.
    fs::path delta = MakePackage(temp / "elsewhere" / "delta.pkg", Good);

    Testing::CapturedLog log;
    // A search folder that does not exist is passed over without a log line, unlike a missing
    // folder given by its own path.
    const std::vector<std::string> searchFolders = {search.string(), (temp / "no-such-folder").string()};
    const std::vector<std::string> explicitFolders = {delta.string() + "/", (temp / "missing").string()};
    InstalledPackages installed(searchFolders, explicitFolders);

    EXPECT_EQ(installed.Ids(), (std::vector<std::string>{"alpha", "delta"}));
    EXPECT_EQ(installed.InstalledIds(), installed.Ids());
    EXPECT_EQ(installed.Count(), 2u);
    EXPECT_TRUE(installed.Contains("alpha"));
    EXPECT_FALSE(installed.Contains("beta"));
    EXPECT_EQ(installed.Get("delta").Id(), "delta");
    EXPECT_EQ(installed.TryGet("gamma"), nullptr);
    EXPECT_THROW(installed.Get("gamma"), KeyNotFoundError);
    // Values points at the same manifest objects that Get returns, in the order of the ids.
    EXPECT_EQ(installed.Values().at(0), &installed.Get("alpha"));
    EXPECT_EQ(installed.PathsById().Get("alpha"), (search / "alpha").string());
    EXPECT_EQ(installed.FindPackage("alpha"), installed.Get("alpha").Package());
    EXPECT_EQ(installed.FindPackage("beta"), nullptr);
    // The file system mounts installed packages by id through the catalogue.
    ContentFileSystem files("alpha", &installed, {});
    files.MountByName("$alpha");
    EXPECT_TRUE(files.Exists("manifest.yaml"));
    // A package that was rejected while the catalogue was built cannot be mounted by its id.
    EXPECT_THROW(files.MountByName("$beta"), InvalidOperationError);

    std::vector<std::string> lines = log.Lines();
    // The three lines are for beta, Bad_Id and the missing explicit folder. The folder without a
    // manifest, the loose file and the missing search folder are skipped silently.
    EXPECT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    ASSERT_EQ(Containing(lines, "beta").size(), 1u);
    EXPECT_NE(Containing(lines, "beta")[0].find("InvalidDataError"), std::string::npos) << lines[0];
    // The manifest of this folder is good, so it is the folder name that keeps it out.
    EXPECT_EQ(Containing(lines, "Bad_Id").size(), 1u);
    EXPECT_EQ(Containing(lines, (temp / "missing").string()).size(), 1u);
    for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("packages: ")) << line;
}

TEST(InstalledPackages, TheFirstOfTwoEqualIdsIsKept) {
    Testing::TempDirectory temp;
    MakePackage(temp / "one" / "same", Good);
    fs::path second = MakePackage(temp / "two" / "same", std::string(Good) + "NameList20:\n\tsecond\n");
    fs::path third = MakePackage(temp / "three" / "same", std::string(Good) + "NameList20:\n\tthird\n");
    Testing::CapturedLog log;
    const std::vector<std::string> searchFolders = {(temp / "one").string(), (temp / "two").string()};
    // The order of the search folders decides: "one" comes before "two", so its package is kept.
    InstalledPackages installed(searchFolders, {});
    EXPECT_EQ(installed.Count(), 1u);
    // Only the copy in "two" has a NameList20 entry, so an empty list shows that the first one
    // won.
    EXPECT_TRUE(installed.Get("same").NameList20().empty());
    EXPECT_EQ(installed.PathsById().Get("same"), (temp / "one" / "same").string());
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The log names the folder that was dropped, not the one that was kept.
    EXPECT_NE(lines[0].find(second.string()), std::string::npos) << lines[0];

    // Of two folders given by their paths, too.
    const std::vector<std::string> given = {second.string(), third.string()};
    InstalledPackages both({}, given);
    // Here third is the one left out, as it comes later in the list.
    EXPECT_EQ(both.PathsById().Get("same"), second.string());
}

// An author's copy of an installed package, given by its folder, is the one
// the program runs.
TEST(InstalledPackages, AFolderGivenByItsPathTakesThePlaceOfAnInstalledOneOfItsId) {
    Testing::TempDirectory temp;
    MakePackage(temp / "installed" / "same", Good);
    MakePackage(temp / "installed" / "zeta", Good);
    fs::path copy = MakePackage(temp / "copy" / "same", std::string(Good) + "NameList20:\n\tcopy\n");
    Testing::CapturedLog log;
    const std::vector<std::string> searchFolders = {(temp / "installed").string()};
    const std::vector<std::string> explicitFolders = {copy.string()};
    InstalledPackages installed(searchFolders, explicitFolders);
    // The id appears once after the replacement, and the other installed package is not affected.
    EXPECT_EQ(installed.Ids(), (std::vector<std::string>{"same", "zeta"}));
    EXPECT_EQ(installed.Get("same").NameList20(), (std::vector<std::string>{"copy"}));
    EXPECT_EQ(installed.PathsById().Get("same"), copy.string());
    std::vector<std::string> lines = log.Lines();
    // The replacement works but is still logged, so that the change of folder can be noticed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("set aside"), std::string::npos) << lines[0];
}

TEST(InstalledPackages, LoadManifestReadsAnotherFileOfAnInstalledPackage) {
    Testing::TempDirectory temp;
    fs::path alpha = MakePackage(temp / "alpha", Good);
    Testing::WriteFileText(alpha / "editor.yaml", std::string(Good) + "Number30: 3\n");
    const std::vector<std::string> searchFolders = {temp.Path().string()};
    InstalledPackages installed(searchFolders, {});

    std::unique_ptr<ContentManifest> editor = installed.LoadManifest("alpha", "editor.yaml");
    EXPECT_EQ(editor->Number30(), 3);
    // The extra manifest gets a package object of its own rather than sharing the installed one.
    EXPECT_NE(editor->Package(), installed.Get("alpha").Package());
    // The installed manifest does not set Number30 and reports 512; loading editor.yaml, which
    // sets it to 3, must not change that.
    EXPECT_EQ(installed.Get("alpha").Number30(), 512);

    try {
        installed.LoadManifest("alpha", "absent.yaml");
        ADD_FAILURE() << "a missing manifest file was accepted";
    } catch (const FileNotFoundError& error) {
        // The error carries the name as the caller passed it, without the package's folder.
        EXPECT_EQ(error.FileName(), "absent.yaml");
        EXPECT_NE(std::string(error.what()).find("absent.yaml"), std::string::npos);
    }
    // An unknown id raises a different error here than in Get, which throws KeyNotFoundError; an
    // empty id or file name is an argument error.
    EXPECT_THROW(installed.LoadManifest("beta", "manifest.yaml"), InvalidOperationError);
    EXPECT_THROW(installed.LoadManifest("", "manifest.yaml"), ArgumentError);
    EXPECT_THROW(installed.LoadManifest("alpha", ""), ArgumentError);
    Testing::WriteFileText(alpha / "broken.yaml", "Packages: Default\n");
    // A manifest without a ContextObject is only logged while the catalogue is built, but throws
    // when it is asked for directly.
    EXPECT_THROW(installed.LoadManifest("alpha", "broken.yaml"), InvalidDataError);
    installed.Dispose();
    EXPECT_THROW(installed.LoadManifest("alpha", "editor.yaml"), ObjectDisposedError);
}

TEST(InstalledPackages, DisposeReleasesEachManifestOnce) {
    Testing::TempDirectory temp;
    MakePackage(temp / "alpha", std::string(Good) + "CountingSection: x\n");
    const std::vector<std::string> searchFolders = {temp.Path().string()};
    auto installed = std::make_unique<InstalledPackages>(searchFolders, std::vector<std::string>{});
    TypeRegistry registry;
    registry.Add<Testing::CountingSection>();
    ObjectCreator creator(installed->Get("alpha"), registry);
    // Creates the section named in the manifest, so that the manifest owns something whose
    // disposal can be counted.
    installed->Get("alpha").LoadCustomSections(creator);

    // The counter is static, so it is set to zero right before the calls under test.
    Testing::CountingSection::Disposals = 0;
    installed->Dispose();
    installed->Dispose();
    // The destructor runs after two explicit calls to Dispose, and none of the repeats may release
    // the section again.
    installed.reset();
    EXPECT_EQ(Testing::CountingSection::Disposals, 1);
}

} // namespace InstalledPackagesTests
} // namespace Veltor
