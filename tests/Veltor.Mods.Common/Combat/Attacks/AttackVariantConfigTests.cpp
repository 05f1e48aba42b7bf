/*
 * Checks that the attack configurations take their values from rules text. Each test fills a fresh
 * configuration through one shared helper, which parses the text into nodes and loads the matching
 * fields, and then compares the fields with what the text said.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace AttackVariantConfigTests {

template <class T>
void LoadInto(T& config, const std::string& text) {
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
}

TEST(AttackVariantConfigTests, TheTrackingSettingsComeFromTheRulesText) {
    TrackingAttackComponentConfig config;
    LoadInto(config, "ScanWhenIdle: false\nKeepReleasedTarget: false\nMovingTargetMargin: 512\n"
                     "ResupplyEndsAttack: false\n");
    EXPECT_FALSE(config.ScanWhenIdle);
    EXPECT_FALSE(config.KeepReleasedTarget);
    EXPECT_EQ(config.MovingTargetMargin, WorldLength(512));
    EXPECT_FALSE(config.ResupplyEndsAttack);
}

TEST(AttackVariantConfigTests, TheChargeSettingsComeFromTheRulesText) {
    ChargedAttackComponentConfig config;
    // The default of 25 is checked before loading, so the 10 found afterwards can only have come
    // from the text.
    EXPECT_EQ(config.ChargeNeeded, 25);
    LoadInto(config, "ChargingFlagName: charging\nChargeNeeded: 10\nChargeGain: 2\nChargeLoss: 3\n");
    EXPECT_EQ(config.ChargingFlagName, "charging");
    EXPECT_EQ(config.ChargeNeeded, 10);
    EXPECT_EQ(config.ChargeGain, 2);
    EXPECT_EQ(config.ChargeLoss, 3);
}

TEST(AttackVariantConfigTests, TheTurretNamesComeFromTheRulesText) {
    TurretedAttackComponentConfig config;
    // Before loading, the list holds one name, the default TurretName of a weapon mount, so an
    // attack and a mount that both leave the name out refer to the same turret.
    EXPECT_EQ(config.TurretNames, std::vector<std::string>{WeaponMountConfig().TurretName});
    LoadInto(config, "TurretNames: front, rear\nScanWhenIdle: false\n");
    // The list is split at the comma and the blank after it is dropped: "front, rear" gives
    // "front" and "rear", not " rear".
    EXPECT_EQ(config.TurretNames, (std::vector<std::string>{"front", "rear"}));
    EXPECT_FALSE(config.ScanWhenIdle);
}

} // namespace AttackVariantConfigTests
} // namespace Veltor::Common
