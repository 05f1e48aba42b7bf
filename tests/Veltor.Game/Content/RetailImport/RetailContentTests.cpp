/*
 * Runs the steps that bring retail data files into the game against real files in a temporary
 * folder. One list of required file names ties them together: the probe counts which of them hold
 * data, the candidate check and the installer go by those names, and the finder lists such files
 * as items that the converter can copy. The last test stands apart and checks the range of a
 * variant value and the use of an environment after its disposal.
 */
#include "Veltor.Game/Content/RetailImport/ContentStatusProbe.h"
#include "Veltor.Game/Content/RetailImport/ConversionEnvironment.h"
#include "Veltor.Game/Content/RetailImport/ItemConverter.h"
#include "Veltor.Game/Content/RetailImport/LegacyItemFinder.h"
#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Content/RetailImport/RetailContentInstaller.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Veltor {
namespace RetailContentTests {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, since GoogleTest builds a new fixture object per test.
class RetailContentTest : public ::testing::Test {
protected:
    static void Write(const fs::path& path, const std::string& text) {
        // An ofstream does not create folders, so the parent must exist first.
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    void FillAll(const fs::path& folder) {
        for (std::string_view name : RetailContentFiles::RequiredNames) Write(folder / std::string(name), "data");
    }

    Testing::TempDirectory temp_;
};

TEST_F(RetailContentTest, TheProbeCountsFilesWithData) {
    const fs::path folder = temp_.Path() / "content";
    ContentStatusProbe probe;
    EXPECT_EQ(probe.Inspect(folder).Status, ContentStatusInfo::Missing);
    FillAll(folder);
    EXPECT_EQ(probe.Inspect(folder).Status, ContentStatusInfo::Complete);
    Write(folder / "yarv2-art.dat", ""); // empty counts as missing
    ContentStatusInfo info = probe.Inspect(folder);
    EXPECT_EQ(info.Status, ContentStatusInfo::Partial);
    // Index 3 belongs to the emptied file; its neighbour still has data.
    EXPECT_FALSE(info.Present[3]);
    EXPECT_TRUE(info.Present[2]);
}

TEST_F(RetailContentTest, CandidatesAreRequiredNamesOfRegularFiles) {
    Write(temp_.Path() / "TESK-MAIN.DAT", "x");
    Write(temp_.Path() / "other.dat", "x");
    // A required name is not enough: this folder and the link after it carry one too, and the link
    // even points to a valid candidate.
    fs::create_directories(temp_.Path() / "tesk-art.dat");
    fs::create_symlink(temp_.Path() / "TESK-MAIN.DAT", temp_.Path() / "tesk-sound.dat");
    EXPECT_TRUE(IsCandidateFile(temp_.Path() / "TESK-MAIN.DAT"));
    EXPECT_FALSE(IsCandidateFile(temp_.Path() / "other.dat"));
    EXPECT_FALSE(IsCandidateFile(temp_.Path() / "tesk-art.dat")) << "a directory";
    EXPECT_FALSE(IsCandidateFile(temp_.Path() / "tesk-sound.dat")) << "a link";
    EXPECT_FALSE(IsCandidateFile(temp_.Path() / "yarv2-main.dat")) << "missing";
    EXPECT_TRUE(IsSetupFolderUsable(temp_.Path()));
    EXPECT_FALSE(IsSetupFolderUsable(temp_.Path() / "absent"));
}

TEST_F(RetailContentTest, TheInstallerCopiesCandidatesUnderTheirLowerCaseNames) {
    const fs::path picked = temp_.Path() / "picked";
    Write(picked / "TESK-MAIN.DAT", "main");
    Write(picked / "notes.txt", "skip");
    const fs::path setup = temp_.Path() / "setup";
    RetailContentInstaller installer(false);
    RetailImportRequest request({(picked / "TESK-MAIN.DAT").string(), (picked / "notes.txt").string()}, setup.string(),
                                {}, picked.string());
    ContentImportOutcome outcome = installer.InstallAsync(request, {}).get();
    EXPECT_TRUE(outcome.Success);
    EXPECT_EQ(outcome.Code, 0);
    const fs::path content = setup / "Retail";
    EXPECT_TRUE(RetailContentFiles::FileHasContent(content, "tesk-main.dat"));
    EXPECT_FALSE(fs::exists(content / "notes.txt"));
    EXPECT_FALSE(fs::exists(content / "tesk-main.dat.part"));
    // Only one of the required files was installed, so the status is Partial. The any_cast throws
    // if Detail holds another type.
    EXPECT_EQ(std::any_cast<ContentStatusInfo>(outcome.Detail).Status, ContentStatusInfo::Partial);

    std::stop_source stop;
    // The stop is requested before the call, so the result does not depend on how fast the copy
    // runs.
    stop.request_stop();
    EXPECT_EQ(installer.InstallAsync(request, stop.get_token()).get().Code, ContentImportOutcome::Cancelled);
}

TEST_F(RetailContentTest, TheFinderGivesOneItemPerCandidateAndTheConverterCopiesIt) {
    const fs::path root = temp_.Path() / "root";
    // The folder does not exist yet, which yields an empty list and no error.
    EXPECT_TRUE(LegacyItemFinder().Find(root, {}, {}).empty());
    FillAll(root);
    Write(root / "readme.txt", "x");
    LegacyItemFinder::ItemList items = LegacyItemFinder().Find(root, {}, {});
    // The required files are found and readme.txt is left out.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0]->DisplayText(), "tesk-art.dat");
    EXPECT_GE(items[0]->IdentityText().size(), 16u);
    EXPECT_NE(items[0]->IdentityText(), items[1]->IdentityText());
    // The identity stays the same over repeated searches, yet differs between items.
    EXPECT_EQ(LegacyItemFinder().Find(root, {}, {})[0]->IdentityText(), items[0]->IdentityText());

    ItemConverter converter;
    EXPECT_EQ(converter.Convert(1, *items[0], temp_.Path() / "out.tmp"), ItemConverter::Converted);
    // FillAll wrote "data" into the source file, hence 4 bytes.
    EXPECT_EQ(fs::file_size(temp_.Path() / "out.tmp"), 4u);
}

TEST_F(RetailContentTest, TheVariantContextTakesOneOrTwo) {
    ConversionEnvironment environment("/b", "/d", {"/b/p", "/d/p"}, ConversionEnvironment::NoDefault,
                                      LaunchArguments());
    environment.Open();
    ConversionSession session;
    ConversionContext context(session, "IdentityText", environment.DataFolder);
    EXPECT_EQ(VariantContext(environment, {2, 0}, context).CurrentValue(), 2);
    EXPECT_THROW(VariantContext(environment, {3, 0}, context), ArgumentOutOfRangeError);
    // Disposal is final: Open worked before it and throws after it.
    environment.Dispose();
    EXPECT_THROW(environment.Open(), ObjectDisposedError);
}

} // namespace RetailContentTests
} // namespace Veltor
