/*
 * Feeds a short rules text through the parser and the field loader into a tracking attack
 * configuration, then checks that each written setting arrived in its field.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Combat/TrackingAttackComponentConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace {

template <class T>
void LoadInto(T& config, const std::string& text) {
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
}

TEST(AttackVariantConfigTests, TheTrackingSettingsComeFromTheRulesText) {
    TrackingAttackComponentConfig config;
    // MovingTargetMargin is written as a bare number and read as a WorldLength in world units, so
    // 512 means half of a 1024-unit cell.
    LoadInto(config, "ScanWhenIdle: false\nKeepReleasedTarget: false\nMovingTargetMargin: 512\n"
                     "ResupplyEndsAttack: false\n");
    EXPECT_FALSE(config.ScanWhenIdle);
    EXPECT_FALSE(config.KeepReleasedTarget);
    EXPECT_EQ(config.MovingTargetMargin, WorldLength(512));
    EXPECT_FALSE(config.ResupplyEndsAttack);
}

} // namespace
} // namespace Veltor::Common
