// The lobby's view of the bundled sample package: its maps by id, the
// default rules' factions and the options and bots of a loaded map.

#include "Veltor.Mods.Common/UI/Lobby/ContentLobbyContent.h"

#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Session/LobbyOption.h"

#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ContentLobbyContentTests {

TEST(ContentLobbyContentTest, ReadsTheSamplePackage) {
    Testing::SampleContentCopy sample;
    sample.Open(std::filesystem::path(VELTOR_SOURCE_DIR) / "content", "sample", nullptr);
    ContentLobbyContent lobby(*sample.content);

    EXPECT_EQ(&lobby.MapEntryOf(std::nullopt), &lobby.UnknownMap());
    EXPECT_EQ(&lobby.MapEntryOf(std::string()), &lobby.UnknownMap());
    EXPECT_FALSE(lobby.MapOptions(lobby.UnknownMap())) << "no options before the map is loaded";

    std::string duel;
    for (MapCacheEntry* entry : dynamic_cast<MapCache*>(sample.content->MapCache())->Entries())
        if (entry->MapObject() != nullptr && entry->MapObject()->Title() == "Duel") duel = entry->Uid();
    ASSERT_FALSE(duel.empty());
    MapCacheEntry& map = lobby.MapEntryOf(duel);
    EXPECT_EQ(map.Uid(), duel);
    // The options of the rules' configurations: the spawn assignment's and
    // starting units' of the world, fog and explored map of the participants.
    const auto options = lobby.MapOptions(map);
    ASSERT_TRUE(options);
    std::vector<std::string> ids;
    for (const auto& option : *options) ids.push_back(option->Id());
    for (const char* id : {"separateteamspawns", "startingunits"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(lobby.MapOptions(map), options) << "the records are kept per map";
    // The participant's bot controllers, in their order, with their names:
    // the normal computer first.
    const auto bots = lobby.MapBots(map);
    ASSERT_TRUE(bots);
    std::vector<std::string> offered;
    for (const MapBot& bot : *bots) offered.push_back(bot.Type + ": " + bot.Name);
    EXPECT_EQ(offered, (std::vector<std::string>{"skirmish: Computer", "easy: Easy bot", "hard: Hard bot",
                                                 "passive: Passive computer"}));
    EXPECT_FALSE(lobby.MapBots(lobby.UnknownMap()));

    // The world's three faction components, in their order.
    const std::vector<MapFaction> factions = lobby.Factions();
    ASSERT_EQ(factions.size(), 3u);
    EXPECT_TRUE(factions[0].Selectable);
    // A faction goes by its key (what a client's choice names), and shows
    // its name.
    EXPECT_EQ(factions[0].Key, "crimson");
    EXPECT_EQ(factions[0].Name, "Crimson Order");
    EXPECT_EQ(factions[2].Key, "Random");
    // Asking for the details of a map the cache cannot look up is logged,
    // not thrown.
    EXPECT_NO_THROW(lobby.QueryMapDetails(duel));
}

} // namespace ContentLobbyContentTests
} // namespace Veltor::Common
