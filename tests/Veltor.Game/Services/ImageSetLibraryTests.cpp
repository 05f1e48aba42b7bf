/*
 * Checks how image sets are saved, loaded back, pruned, refused and packed into sheets, with the
 * paths the library searches redirected to a temporary folder. Those paths are process-wide state,
 * so the fixture sets them before a test and resets them after it. A library made with Empty
 * starts without entries, while a default one loads the sets found on disk, which lets a test
 * compare what is in memory with what was written. The packing test also installs a global
 * renderer, which must be in place before the library that uses it is made.
 */
#include "Veltor.Game/Services/ImageSetLibrary.h"

#include "../Graphics/RendererFixture.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ImageSetLibraryTests {

namespace fs = std::filesystem;

// Supplies the two names that form a set's key, "units" and "tank" giving "units.tank", along with
// one small picture.
class Source final : public ImageSetSource {
public:
    Source(std::string first, std::string second) : first_(std::move(first)), second_(std::move(second)) {}
    std::string FirstName() const override { return first_; }
    std::string SecondName() const override { return second_; }
    // Only scale 0 has a picture, so a saved set comes back with Images[0] filled and Images[1]
    // empty. The pointer leads to a member and is valid only while the source lives.
    const RawImage* Image(int32_t scaleIndex) const override { return scaleIndex == 0 ? &image_ : nullptr; }

private:
    std::string first_, second_;
    // 4 by 4 pixels of 4 bytes each, so the vector must hold exactly 64 bytes.
    RawImage image_{std::vector<uint8_t>(4 * 4 * 4, 0x7F), RawImageFormat::Rgba32, 4, 4};
};

// Every directory the library searches lies under the test's own folder.
class ImageSetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPaths(); }
    // The renderer finds its shaders in the engine directory, which must be
    // given before anything settles it.
    void ResetPaths(const char* engineDirectory = nullptr) {
        fs::create_directories(temp_ / "home");
        fs::create_directories(temp_ / "bin");
        // The reset comes first because it drops the overrides of an earlier call; those below
        // have to be set again after it.
        PlatformPaths::ResetForTesting(PlatformPaths::TestEnvironment{
            {{"HOME", (temp_ / "home").string()}}, (temp_ / "bin").string(), (temp_ / "os-release").string()});
        if (engineDirectory != nullptr) PlatformPaths::SetEngineDirectoryOverride(engineDirectory);
        PlatformPaths::SetPlatformOverride(PlatformKind::Unix);
        PlatformPaths::SetSupportDirectoryOverride(SupportDir().string());
    }
    // Leaves no path behind that points into this test's temporary folder.
    void TearDown() override { PlatformPaths::ResetForTesting(); }

    // Creates the directory on demand, and calling it again is harmless. A test that saves nothing
    // can therefore still call fs::is_empty on the result, which would throw if the directory did
    // not exist.
    fs::path SupportDir() {
        fs::create_directories(temp_ / "support");
        return temp_ / "support";
    }

    Testing::TempDirectory temp_;
};

// The argument is a set of bits: 2 selects directory 0, and 1 selects directories 3, 1 and 2 in
// that order. With both bits, 3, directory 0 comes first. The vectors are compared whole, so the
// search order is checked too.
TEST_F(ImageSetLibraryTest, SearchDirectoriesFollowTheFlags) {
    auto dir = [](int32_t kind) { return PlatformPaths::GetDirectory(kind); };
    EXPECT_TRUE(ImageSetLibrary::SearchDirectories(0).empty());
    EXPECT_EQ(ImageSetLibrary::SearchDirectories(2), std::vector<std::string>{dir(0)});
    EXPECT_EQ(ImageSetLibrary::SearchDirectories(1), (std::vector<std::string>{dir(3), dir(1), dir(2)}));
    EXPECT_EQ(ImageSetLibrary::SearchDirectories(3), (std::vector<std::string>{dir(0), dir(3), dir(1), dir(2)}));
}

TEST_F(ImageSetLibraryTest, SavedSetsLoadBackAndDeleteRemovesThem) {
    fs::path sourceFile = temp_ / "art.png";
    // The file's text is no picture. The set's image comes from Source, and the file matters only
    // by being there.
    Testing::WriteFileText(sourceFile, "x");
    ImageSetLibrary library{ImageSetLibrary::Empty{}};
    Source source("units", "tank");
    library.Save(source, sourceFile.string(), "3", ImageSetLibrary::UserDirectories);
    ASSERT_TRUE(library.Entries().Contains("units.tank"));
    EXPECT_TRUE(fs::exists(SupportDir() / "units.tank.imageset"));

    // A second library that knows the set only from disk, so the checks on it cover what was
    // really written.
    ImageSetLibrary loaded;
    const ImageSet* set = loaded.Entries().Find("units.tank");
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->Images[0].has_value());
    EXPECT_EQ(set->Images[0]->Width(), 4);
    EXPECT_FALSE(set->Images[1].has_value());
    EXPECT_EQ(set->Value, "3");

    // The source file is gone: the set is stale and is not loaded, and Prune removes its file.
    fs::remove(sourceFile);
    EXPECT_FALSE(ImageSetLibrary().Entries().Contains("units.tank"));
    // This library was filled while the source file still existed, so it holds the stale set in
    // memory, and Prune has to drop the entry as well as the file.
    loaded.Prune(ImageSetLibrary::UserDirectories, {});
    EXPECT_FALSE(loaded.Entries().Contains("units.tank"));
    EXPECT_FALSE(fs::exists(SupportDir() / "units.tank.imageset"));

    // The source file is restored and the set saved again because Prune removed its file;
    // otherwise Delete would have nothing on disk to remove.
    Testing::WriteFileText(sourceFile, "x");
    library.Save(source, sourceFile.string(), "3", ImageSetLibrary::UserDirectories);
    library.Delete(source, ImageSetLibrary::UserDirectories);
    EXPECT_FALSE(library.Entries().Contains("units.tank"));
    EXPECT_FALSE(fs::exists(SupportDir() / "units.tank.imageset"));
}

TEST_F(ImageSetLibraryTest, AKeyThatIsNotOneFileNameIsRefused) {
    ImageSetLibrary library{ImageSetLibrary::Empty{}};
    // The key becomes a file name, so either half can spoil it: the cases put a slash in the first
    // name and a backslash or a line break in the second. Delete must refuse them just as Save
    // does, or it could reach a file outside the directory.
    for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
             {"../../etc", "x"}, {"a/b", "c"}, {"a", "b\\c"}, {"a", std::string("b\nc")}}) {
        Source source(first, second);
        EXPECT_THROW(library.Save(source, "", "", ImageSetLibrary::UserDirectories), ArgumentError) << first;
        EXPECT_THROW(library.Delete(source, ImageSetLibrary::UserDirectories), ArgumentError) << first;
    }
    EXPECT_TRUE(library.Entries().Empty());
    EXPECT_TRUE(fs::is_empty(SupportDir()));
}

TEST_F(ImageSetLibraryTest, ASetFromAFileNotNamedAfterItsKeyIsNotAdded) {
    ImageSetLibrary library{ImageSetLibrary::Empty{}};
    std::vector<TextEntry> entries = ParseTextString("ImageSet:\n\tFirstName: a\n\tSecondName: b\n", "test", true);
    // The names a and b make the key "a.b", so only a file called a.b.imageset may hold this set.
    // Another file name is passed over without an error.
    library.LoadEntry(entries[0].Node(), fs::path("/x/other.imageset"), true);
    EXPECT_TRUE(library.Entries().Empty());
    library.LoadEntry(entries[0].Node(), fs::path("/x/a.b.imageset"), true);
    EXPECT_TRUE(library.Entries().Contains("a.b"));
    // An untrusted set needs its source file.
    ImageSetLibrary strict{ImageSetLibrary::Empty{}};
    // The same node was accepted above with the last argument true. Here it is false and the node
    // names no source file, so the set is left out.
    strict.LoadEntry(entries[0].Node(), std::nullopt, false);
    EXPECT_TRUE(strict.Entries().Empty());
}

TEST_F(ImageSetLibraryTest, WithARendererTheImagesArePackedIntoSheetsAtTheirScales) {
    // One picture serves for both the full and the third scale. The half scale is left out on
    // purpose, so that its sprite can be checked to be absent.
    std::string png =
        Base64Encode(RawImage(std::vector<uint8_t>(4 * 4 * 4, 0x7F), RawImageFormat::Rgba32, 4, 4).EncodePng());
    std::vector<TextEntry> entries = ParseTextString("ImageSet:\n\tFirstName: a\n\tSecondName: b\n\tFullScale: " + png +
                                                         "\n\tThirdScale: " + png + "\n",
                                                     "test", true);

    // No graphics: the images are decoded, nothing is packed.
    ImageSetLibrary plain{ImageSetLibrary::Empty{}};
    plain.LoadEntry(entries[0].Node(), std::nullopt, true);
    EXPECT_EQ(plain.Sheets(), nullptr);
    EXPECT_TRUE(plain.Entries().Find("a.b")->Images[0].has_value());
    EXPECT_FALSE(plain.Entries().Find("a.b")->FullScaleSprite.has_value());

    ResetPaths(VELTOR_SOURCE_DIR);
    Testing::RecordingPlatform platform;
    GraphicsSettings settings;
    settings.Mode = 0;
    // Must come before the library is made: the one made above without a renderer has no sheets.
    QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
    {
        // The block destroys the library, and with it its hold on the sheets, before the renderer
        // is uninstalled.
        ImageSetLibrary library;
        ASSERT_NE(library.Sheets(), nullptr);
        const std::shared_ptr<Sheet>& sheet = library.Sheets()->Current();
        EXPECT_EQ(sheet->Size(), Int2Pair(512, 512));
        EXPECT_EQ(sheet->Kind(), Sheet::FullColourKind);
        ASSERT_TRUE(sheet->HasTexture());
        EXPECT_EQ(sheet->CommitData()->SamplingFilter(), TextureFilter::Linear);

        library.LoadEntry(entries[0].Node(), std::nullopt, true);
        const ImageSet* set = library.Entries().Find("a.b");
        ASSERT_NE(set, nullptr);
        ASSERT_TRUE(set->FullScaleSprite.has_value());
        ASSERT_TRUE(set->ThirdScaleSprite.has_value());
        EXPECT_FALSE(set->HalfScaleSprite.has_value());
        EXPECT_EQ(set->FullScaleSprite->Bounds().Width, 4);
        EXPECT_FLOAT_EQ(set->FullScaleSprite->Size().X, 4.0f);
        // Bounds count pixels on the sheet, and Size is those pixels times the scale: 4 *
        // 0.33333334 is about 1.33, while the full scale sprite stays at 4.
        EXPECT_FLOAT_EQ(set->ThirdScaleSprite->Size().X, 4.0f * 0.33333334f);
        EXPECT_EQ(set->ThirdScaleSprite->GetSheet(), sheet);
        // A margin of one pixel keeps the two apart.
        EXPECT_GE(set->ThirdScaleSprite->Bounds().X, set->FullScaleSprite->Bounds().Right() + 1);
    }
    QuadBatchRenderer::Uninstall();
}

// Goes through all four input pairs; only true with false may give true.
TEST(FirstAndNotSecondTest, IsTrueOnlyForTrueAndFalse) {
    EXPECT_TRUE(FirstAndNotSecond(true, false));
    EXPECT_FALSE(FirstAndNotSecond(true, true));
    EXPECT_FALSE(FirstAndNotSecond(false, false));
    EXPECT_FALSE(FirstAndNotSecond(false, true));
}

} // namespace ImageSetLibraryTests
} // namespace Veltor
