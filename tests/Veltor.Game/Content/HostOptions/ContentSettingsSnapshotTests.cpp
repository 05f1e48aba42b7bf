/*
 * Checks that a settings snapshot is detached from the user settings it was made from and that its
 * constructor refuses incomplete values.
 */
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor {
namespace ContentSettingsSnapshotTests {

TEST(ContentSettingsSnapshot, CopiesTheValuesItNeedsFromTheUserSettings) {
    Testing::TempDirectory dir;
    LaunchArguments arguments({"Game.Mod=yarv2", "Graphics.MapPreviewCount=7"});
    UserSettings settings(dir / "settings.yaml", arguments);
    settings.Overrides.Set("Speed", Int2Pair(2, 1));

    auto snapshot = ContentSettingsSnapshot::FromSettings(settings);
    // Both changes come after the snapshot, so it must still hold one override and the default
    // sheet size.
    settings.Overrides.Set("Later", Int2Pair(3, 3));
    settings.Graphics.SheetSize = 1;
    EXPECT_EQ(snapshot->Mod(), "yarv2");
    EXPECT_EQ(snapshot->PreviewCount(), 7);
    EXPECT_EQ(snapshot->Graphics()->SheetSize, GraphicsSettings().SheetSize);

    auto cached = snapshot->Get();
    // Get returns one cached table on each call, while Copy builds a new one every time.
    EXPECT_EQ(snapshot->Get(), cached);
    ASSERT_EQ(cached->Count(), 1u);
    EXPECT_EQ(cached->At(0).first, "Speed");
    EXPECT_EQ(cached->At(0).second, Int2Pair(2, 1));
    // Keys are case-sensitive: "Speed" is present, "speed" is not.
    EXPECT_FALSE(cached->Contains("speed"));
    auto copy = snapshot->Copy();
    EXPECT_NE(copy.get(), cached.get());
    EXPECT_NE(snapshot->Copy(), copy);
    EXPECT_EQ(copy->Count(), 1u);
}

TEST(ContentSettingsSnapshot, RefusesMissingValuesAndACountBelowOne) {
    auto graphics = std::make_shared<const GraphicsSettings>();
    auto overrides = std::make_shared<const ContentSettingsSnapshot::OverrideTable>();
    EXPECT_THROW(ContentSettingsSnapshot("m", nullptr, overrides, 1), ArgumentNullError);
    EXPECT_THROW(ContentSettingsSnapshot("m", graphics, nullptr, 1), ArgumentNullError);
    // One is the smallest count accepted, as the last line confirms; zero is out of range.
    EXPECT_THROW(ContentSettingsSnapshot("m", graphics, overrides, 0), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(ContentSettingsSnapshot("m", graphics, overrides, 1));
}

} // namespace ContentSettingsSnapshotTests
} // namespace Veltor
