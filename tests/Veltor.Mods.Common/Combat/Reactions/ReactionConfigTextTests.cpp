/*
 * Loads short rules texts into several config types and checks that the values arrive in the typed
 * fields. Load starts from a default-constructed config, parses the text and lets
 * TypedObjectLoader fill in the fields that the text names. Keys missing from the text leave the
 * defaults in place, which some of the checks rely on.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamagePercentConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/CoverStanceConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/DeathBlastConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/WeaponVolleyComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitterConfig.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponentConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ReactionConfigTextTests {

// The parsed lines become the children of one root node, which is the form the loader takes them
// in. T must be default-constructible.
template <class T>
T Load(const std::string& text) {
    T config;
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
    return config;
}

// The maps, sets, offsets and ranges of the rules text reach the fields.
TEST(ReactionConfigTextTests, TheRulesTextFillsTheFields) {
    const auto cover = Load<CoverStanceConfig>(
        "TriggerKinds: Bullet\nStanceDamagePercents:\n\tBullet: 50\n\tFire: 25\nStanceOffset: 1,2,3\nMountName: hull\n");
    ASSERT_EQ(cover.StanceDamagePercents.Count(), 2u);
    // Index 1 is the second line of the map, so the entries keep the order of the text.
    EXPECT_EQ(cover.StanceDamagePercents.At(1), (std::pair<std::string, int32_t>{"Fire", 25}));
    EXPECT_TRUE(cover.TriggerKinds.Contains("Bullet"));
    EXPECT_EQ(cover.StanceOffset, Int3Offset(1, 2, 3));
    EXPECT_EQ(cover.MountName, "hull");

    const auto terrain = Load<TerrainDamagePercentConfig>("TerrainPercents:\n\tRough: 75\nModifyAllyHealing: true\n");
    EXPECT_EQ(*terrain.TerrainPercents.Find("Rough"), 75);
    EXPECT_TRUE(terrain.ModifyAllyHealing);

    const auto blast = Load<DeathBlastConfig>("BlastWeapon: Boom\nBlastOffset: 0,0,128\nBlastAtCentre: false\n");
    EXPECT_EQ(blast.BlastWeapon, "Boom");
    EXPECT_EQ(blast.EmptyBlastWeapon, DeathBlastConfig::DefaultEmptyBlastWeapon);
    EXPECT_EQ(blast.BlastOffset, Int3Offset(0, 0, 128));

    const auto volley = Load<WeaponVolleyComponentConfig>("VolleyCount: 4, 6\n");
    EXPECT_EQ(volley.VolleyCount, (std::vector<int32_t>{4, 6}));
    // Not named in the text, so the default range stays.
    EXPECT_EQ(volley.VolleyDistance, (std::vector<int32_t>{2048, 5120}));

    const auto reach = Load<ModifierListComponentConfig>("Kinds: Infantry, Vehicle\n");
    EXPECT_TRUE(reach.Kinds.Contains("Vehicle"));
    // A list in the text replaces the default one instead of adding to it.
    EXPECT_FALSE(reach.Kinds.Contains(ModifierListComponentConfig::DefaultKind));
    EXPECT_TRUE(ModifierListComponentConfig().Kinds.Contains(ModifierListComponentConfig::DefaultKind));

    const auto emitter = Load<MountedEmitterConfig>("LocalOffsets: 1,2,3, 4,5,6\n");
    // Six numbers are read three at a time into two offsets.
    EXPECT_EQ(emitter.LocalOffsets, (std::vector<Int3Offset>{Int3Offset(1, 2, 3), Int3Offset(4, 5, 6)}));
    // Without any text the list holds one default offset and is not empty.
    EXPECT_EQ(MountedEmitterConfig().LocalOffsets, std::vector<Int3Offset>{Int3Offset()});
}

} // namespace ReactionConfigTextTests
} // namespace Veltor::Common
