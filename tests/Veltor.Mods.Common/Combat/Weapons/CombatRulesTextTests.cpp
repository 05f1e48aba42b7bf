/*
 * Parses short rules texts, loads them into component configs and reads the fields back. Between
 * them the texts cover strings, lists, numbers, colours, booleans, an angle and an optional value.
 * Some defaults are read before loading, so that a changed value can be put down to the text.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Footprints/MapPreviewColourConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace CombatRulesTextTests {

// Parses the text into nodes, hangs them under a root node and fills the fields of the given
// config in place, so the caller can compare the same object before and after.
template <class T>
void LoadInto(T& config, const std::string& text) {
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
}

TEST(CombatRulesTextTests, TheAmmunitionPoolSettingsComeFromTheRulesText) {
    AmmoPoolConfig config;
    // These defaults all differ from the values loaded below (the interval goes from 50 to 25), so
    // a key that was skipped in loading could not pass.
    EXPECT_EQ(config.PoolName, "primary");
    EXPECT_EQ(config.WeaponGroups, (std::vector<std::string>{"primary", "secondary"}));
    EXPECT_EQ(config.RefillInterval, 50);
    LoadInto(config, "PoolName: shells\nWeaponGroups: cannon, coax\nRoundFlagName: round\nRoundCapacity: 6\n"
                     "StartingRounds: 2\nRoundsPerRefill: 3\nRefillInterval: 25\n");
    EXPECT_EQ(config.PoolName, "shells");
    // The list is split at the comma and the blank after it is dropped.
    EXPECT_EQ(config.WeaponGroups, (std::vector<std::string>{"cannon", "coax"}));
    EXPECT_EQ(config.RoundFlagName, "round");
    EXPECT_EQ(config.RoundCapacity, 6);
    EXPECT_EQ(config.StartingRounds, 2);
    EXPECT_EQ(config.RoundsPerRefill, 3);
    EXPECT_EQ(config.RefillInterval, 25);
}

TEST(CombatRulesTextTests, TheScanMoveCrashAndPreviewSettingsComeFromTheRulesText) {
    ScanMoveComponentConfig scan;
    EXPECT_EQ(scan.OrderLineColour, ArgbColor(0xFFFF4500u));
    LoadInto(scan, "CommandNotification: Charge\nScanMoveCursor: a\nScanMoveBlockedCursor: b\n"
                   "ModifiedScanMoveCursor: c\nModifiedScanMoveBlockedCursor: d\nOrderLineColour: 00FF00\n"
                   "AllowUnexploredTarget: false\n");
    EXPECT_EQ(scan.CommandNotification, "Charge");
    // Each cursor was given its own letter, so one comparison of the joined text catches a missing
    // cursor as well as two that were swapped.
    EXPECT_EQ(scan.ScanMoveCursor + scan.ScanMoveBlockedCursor + scan.ModifiedScanMoveCursor +
                  scan.ModifiedScanMoveBlockedCursor,
              "abcd");
    // Six hex digits carry no alpha, and the loaded colour comes out opaque: 00FF00 becomes
    // 0xFF00FF00.
    EXPECT_EQ(scan.OrderLineColour, ArgbColor(0xFF00FF00u));
    EXPECT_FALSE(scan.AllowUnexploredTarget);

    CrashFallComponentConfig crash;
    LoadInto(crash, "CrashWeapon: Thud\nMaximumSpin: 12\nMovesForward: true\nFallSpeed: 70\n");
    EXPECT_EQ(crash.CrashWeapon, "Thud");
    // The bare number is taken as raw angle units, not as degrees.
    EXPECT_EQ(crash.MaximumSpin, TurnAngle(12));
    EXPECT_TRUE(crash.MovesForward);
    EXPECT_EQ(crash.FallSpeed, 70);

    MapPreviewColourConfig preview;
    EXPECT_FALSE(preview.PreviewTerrainType.has_value());
    LoadInto(preview, "PreviewTerrainType: Rock\nPreviewColour: 123456\n");
    // An optional equals a plain value only if it holds one, so this also proves that the field
    // was set.
    EXPECT_EQ(preview.PreviewTerrainType, "Rock");
    EXPECT_EQ(preview.PreviewColour, ArgbColor(0xFF123456u));
}

} // namespace CombatRulesTextTests
} // namespace Veltor::Common
