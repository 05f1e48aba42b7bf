/*
 * Reads rules text into the configuration objects for holds, passengers, bounties, capture rewards
 * and drops, and checks the fields that result. The text is parsed into nodes, from which the
 * typed loader fills a default-constructed object. A field that is checked without appearing in
 * the text therefore shows its default.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Economy/CaptureRewardConfig.h"
#include "Veltor.Mods.Common/Economy/KillBountyConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace CargoConfigTextTests {

// T must be default-constructible, and its initial values remain wherever the text names no field.
// The parsed nodes are put under one parent node, because the loader takes a single node and fills
// the object from its children.
template <class T>
T Load(const std::string& text) {
    T config;
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
    return config;
}

TEST(CargoConfigText, TheRulesTextFillsTheFields) {
    const auto hold = Load<CargoHoldConfig>(
        "AcceptedCargoTypes: Infantry, Crate\nInitialCargo: rifle, rifle\nCapacity: 6\nUnloadRange: 3072\n"
        "PassengerFacingOffset: 256\nPassengerTypeFlags:\n\trifle: rifles\n\tmedic: medics\nLoadedFlag: loaded\n"
        "SurviveHoldDeath: true\n");
    // A set, so the order in the text does not matter, while the initial cargo below is a vector
    // and keeps its duplicates.
    EXPECT_EQ(hold.AcceptedCargoTypes, (std::set<std::string>{"Crate", "Infantry"}));
    EXPECT_EQ(hold.InitialCargo, (std::vector<std::string>{"rifle", "rifle"}));
    EXPECT_EQ(hold.Capacity, 6);
    EXPECT_EQ(hold.UnloadRange, WorldLength(3072));
    EXPECT_EQ(hold.PassengerFacingOffset, TurnAngle(256));
    // The names are the values of the tab-indented entries under PassengerTypeFlags, in text
    // order; the passenger types are the keys.
    EXPECT_EQ(hold.LoadingFlagNames(), (std::vector<std::string>{"rifles", "medics"}));
    EXPECT_TRUE(hold.SurviveHoldDeath);
    // Neither this nor the closing wait is in the text, so true and 25 are defaults.
    EXPECT_TRUE(hold.EjectOnRelease);
    EXPECT_EQ(hold.UnloadClosingWait, 25);

    const auto rider = Load<PassengerWeightConfig>(
        "CargoKind: Infantry\nWeight: 2\nForceOnlyExpression: deployed\nTransportTypeFlags:\n\tapc: in_apc\n");
    EXPECT_EQ(rider.Weight, 2);
    ASSERT_NE(rider.ForceOnlyExpression, nullptr);
    // The expression is parsed into an object that can list the flags it reads, here a single one.
    EXPECT_EQ(rider.ForceOnlyExpression->FlagNames(), std::vector<std::string>{"deployed"});
    EXPECT_EQ(rider.TransportTypeFlagNames(), std::vector<std::string>{"in_apc"});
    EXPECT_EQ(rider.LineColour, ArgbColor(0xFF008000u));

    const auto bounty = Load<KillBountyConfig>("BountyKinds: Bullet\nBountyPercent: 25\nValidRelations: 1\n");
    EXPECT_TRUE(bounty.BountyKinds.Contains("Bullet"));
    EXPECT_EQ(bounty.BountyPercent, 25);
    EXPECT_TRUE(bounty.ShowBounty);

    const auto reward = Load<CaptureRewardConfig>("RewardAmount: -250\nShowReward: false\n");
    // A negative amount is kept as it is, not raised to zero.
    EXPECT_EQ(reward.RewardAmount, -250);
    EXPECT_FALSE(reward.ShowReward);
    EXPECT_EQ(reward.RewardTextTicks, 30);

    const auto drop = Load<EventSourceComponentConfig>("DropSound: chute\nDropInterval: 3\n");
    EXPECT_EQ(drop.DropSound, "chute");
    EXPECT_EQ(drop.DropInterval, 3);
    EXPECT_EQ(drop.DropRange, WorldLength(4096));
}

} // namespace CargoConfigTextTests
} // namespace Veltor::Common
