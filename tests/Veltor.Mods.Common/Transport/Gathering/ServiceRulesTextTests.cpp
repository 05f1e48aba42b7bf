/*
 * Loads settings for berth hosts, gatherers, menders and exit waypoints from short indented texts
 * and compares the resulting fields. Load parses a text and hands its first entry to the typed
 * loader, which matches child keys to fields by name.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Docking/ExitWaypoints.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMenderConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHostConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGathererConfig.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ServiceRulesTextTests {

template <class Config>
void Load(Config& config, std::string_view text) {
    // The return inside the loop means that just the first top-level entry is loaded; a text
    // without entries leaves the configuration as it was.
    for (const TextEntry& entry : ParseTextString(text, "test", true)) {
        TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
        return;
    }
}

TEST(ServiceRulesText, HostGathererMenderAndWaypointSettingsLoadByName) {
    BerthHostConfig host;
    Load(host,
         "BerthHost:\n\tHostKinds: Resources, Repair\n\tCapacity: 2\n\tBerthOffset: 0,512,0\n\tBerthFacing: 256\n");
    EXPECT_TRUE(host.HostKinds.Contains("Repair"));
    EXPECT_EQ(host.Capacity, 2);
    EXPECT_EQ(host.BerthOffset, Int3Offset(0, 512, 0));
    EXPECT_EQ(host.BerthFacing, TurnAngle(256));

    ResourceGathererConfig gatherer;
    Load(gatherer, "ResourceGatherer:\n\tResources: ore, gems\n\tUnloadDelay: 6\n\tGatherSettings: 1, 2, 3, 4, 5\n");
    EXPECT_EQ(gatherer.Resources, (std::vector<std::string>{"ore", "gems"}));
    EXPECT_EQ(gatherer.UnloadDelay, 6);
    EXPECT_EQ(gatherer.GatherSettings, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // The text does not mention GathererKinds, so this value comes from the configuration's own
    // default and must survive the loading.
    EXPECT_TRUE(gatherer.GathererKinds.Contains(ResourceGathererConfig::DefaultKind));

    HostMenderConfig mender;
    Load(mender, "HostMender:\n\tValuePercent: 50\n\tHealAmount: 10\n\tDoneText: Repaired\n");
    EXPECT_EQ(mender.ValuePercent, 50);
    EXPECT_EQ(mender.DoneText, "Repaired");

    ExitWaypointsConfig exits;
    Load(exits, "ExitWaypoints:\n\tCells: 4,5, 4,7\n");
    // Cells are read from a flat list of numbers taken in pairs, so four numbers give two cells.
    EXPECT_EQ(exits.Cells, (std::vector<PackedCell>{PackedCell(4, 5), PackedCell(4, 7)}));

    BerthHostConfig bad;
    // A value that is not a number must raise an error, not leave Capacity silently at its
    // default.
    EXPECT_ANY_THROW(Load(bad, "BerthHost:\n\tCapacity: lots\n"));
}

} // namespace ServiceRulesTextTests
} // namespace Veltor::Common
