/*
 * Feeds made-up map reports to MapStatusTexts::ForClient and compares the texts that come back.
 * One table varies the reported status while the map matches; the other test keeps a showing
 * report and changes one condition at a time until nothing shows.
 */
#include "Veltor.Mods.Common/UI/Lobby/MapStatusTexts.h"

#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Game/Session/SessionClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Veltor::Common {
namespace MapStatusTextsTests {

constexpr std::string_view MapId = "map-a";

// The kind goes into StatusA as its plain integer and the percent into StatusB. A nullopt map id
// gives a client that names no map.
SessionClient Reporting(std::optional<std::string> mapId, MapStatusKind kind, int32_t percent) {
    SessionClient client;
    client.IdentityText = std::move(mapId);
    client.StatusA = static_cast<int32_t>(kind);
    client.StatusB = percent;
    return client;
}

TEST(MapStatusTextsTest, WhatAClientsReportShows) {
    const std::string waiting(MapStatusTexts::WaitingText);
    const std::string unusable(MapStatusTexts::UnusableText);
    struct Case {
        MapStatusKind Kind;
        int32_t Percent;
        MapStatusTexts Expected;
    };
    // A download at 0 shows "0%", while -1 falls back to the waiting text, so zero counts as real
    // progress. Finishing shows the waiting text even at 100, and so does 42, a number cast
    // straight to the enum.
    const Case cases[] = {
        {MapStatusKind::Downloading, 0, {true, "0%", ""}},        {MapStatusKind::Downloading, 57, {true, "57%", ""}},
        {MapStatusKind::Downloading, -1, {true, waiting, ""}},    {MapStatusKind::Available, 100, {false, "", ""}},
        {MapStatusKind::Unsupported, -1, {true, "", unusable}},   {MapStatusKind::Invalid, -1, {true, "", unusable}},
        {MapStatusKind::Unknown, -1, {true, waiting, ""}},        {MapStatusKind::Missing, -1, {true, waiting, ""}},
        {MapStatusKind::Queued, -1, {true, waiting, ""}},         {MapStatusKind::Finishing, 100, {true, waiting, ""}},
        {static_cast<MapStatusKind>(42), 3, {true, waiting, ""}},
    };
    for (const Case& c : cases) {
        const SessionClient client = Reporting(std::string(MapId), c.Kind, c.Percent);
        const MapStatusTexts texts = MapStatusTexts::ForClient(&client, MapId, true);
        EXPECT_EQ(texts, c.Expected) << static_cast<int32_t>(c.Kind) << " " << c.Percent;
        EXPECT_EQ(texts.Hidden(), !texts.Show());
    }
}

TEST(MapStatusTextsTest, NothingShowsForBotsOtherMapsOrWhenDisabled) {
    const MapStatusTexts nothing(false, "", "");
    SessionClient downloading = Reporting(std::string(MapId), MapStatusKind::Downloading, 10);
    EXPECT_EQ(MapStatusTexts::ForClient(&downloading, MapId, false), nothing);
    EXPECT_EQ(MapStatusTexts::ForClient(nullptr, MapId, true), nothing);
    EXPECT_EQ(MapStatusTexts::ForClient(&downloading, "map-b", true), nothing);
    // Map ids compare by exact case: "MAP-A" does not match "map-a".
    EXPECT_EQ(MapStatusTexts::ForClient(&downloading, "MAP-A", true), nothing);
    const SessionClient noMap = Reporting(std::nullopt, MapStatusKind::Downloading, 10);
    EXPECT_EQ(MapStatusTexts::ForClient(&noMap, MapId, true), nothing);
    // Set last, because the checks above need the same client as a human player.
    downloading.Bot = "easy";
    EXPECT_EQ(MapStatusTexts::ForClient(&downloading, MapId, true), nothing);
}

} // namespace MapStatusTextsTests
} // namespace Veltor::Common
