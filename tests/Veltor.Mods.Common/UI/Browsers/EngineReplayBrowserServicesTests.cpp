/*
 * Opens a copy of the sample content inside a temporary support directory and checks what
 * EngineReplayBrowserServices reports from it: the content's storage, the replay folder, the
 * faction names and the map lookups. It runs against real content files, so changing the sample's
 * factions changes the expected list.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ReplayFolderPath.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Mods.Common/UI/Browsers/EngineReplayBrowserServices.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewServices.h"

#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EngineReplayBrowserServicesTests {

TEST(EngineReplayBrowserServices, TheSampleContentGivesItsKeyFolderFactionsAndMaps) {
    // Lives for the whole test, as the replay folder is expected to lie under its path.
    const Veltor::Testing::TempSupportDirectory support;
    Testing::SampleContentCopy sample;
    sample.Open(std::filesystem::path(VELTOR_SOURCE_DIR) / "content", "sample", nullptr);
    const ContentContext& content = *sample.content;
    EngineReplayBrowserServices services(*sample.content);

    EXPECT_EQ(services.Source(), content.Storage());
    const std::optional<std::filesystem::path> folder = services.ReplayFolder();
    // Has to stop the test when there is no folder, because the optional is dereferenced next.
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, ReplayFolderPath(support.Path(), content.Manifest()->Id(),
                                        content.Manifest()->Metadata().Version(), content.Storage()));
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(folder->string().rfind((support.Path() / ReplayFolderName).string(), 0), 0u) << folder->string();

    // The internal names of the world's factions, in their order.
    EXPECT_EQ(services.FactionIds(), (std::vector<std::string>{"crimson", "azure", "Random"}));

    // A map the cache does not have cannot be watched; the preview shares
    // the cache's placeholder.
    const std::shared_ptr<const MapEntryDetails> details = services.MapEntry("no-such-map").Details();
    // Either answer will do for an unknown map: no details at all, or details whose status is not
    // available.
    EXPECT_TRUE(details == nullptr || details->Status != MapEntryDetails::AvailableStatus);
    // Compares addresses: both must be the same placeholder object, not two equal ones.
    EXPECT_EQ(&services.PreviewServices().Placeholder(), &services.Placeholder());
}

} // namespace EngineReplayBrowserServicesTests
} // namespace Veltor::Common
