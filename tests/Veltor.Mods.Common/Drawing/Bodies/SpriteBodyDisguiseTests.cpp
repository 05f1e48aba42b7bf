/*
 * Checks how a sprite body picks an owner for its palettes when a part of the entity overrides the
 * owner. The owner shown follows the override's state at each call: the entity's own while it is
 * inactive, the apparent one while it is active.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SpriteBodyDisguiseTests {

// An override whose two answers are plain fields, so the test can switch it while the entity
// lives.
class Disguise final : public Object, public OwnerOverride {
public:
    bool IsActive() const override { return active; }
    ParticipantObject* ApparentOwner() const override { return shown; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Disguise>("SpriteBodyTestDisguise").Interface<OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool active = false;
    ParticipantObject* shown = nullptr;
};

TEST(SpriteBodyDisguiseTests, APlayerPaletteShowsTheDisguisesOwnerWhileItIsActive) {
    Testing::RulesWorld rules;
    rules.Start();
    auto owned = std::make_unique<Disguise>();
    // Kept before the move: the entity owns the part afterwards, and the test still needs to reach
    // it.
    Disguise* disguise = owned.get();
    disguise->shown = rules.enemy;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(owned));
    SimEntity* spy = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    SpriteBody::AnimationEntry player;
    player.PaletteName = "player";
    player.IsPlayerPalette = true;
    SpriteBody::AnimationEntry fixed;
    fixed.PaletteName = "effect";

    EXPECT_EQ(SpriteBody::ShownOwner(*spy), rules.viewer);
    EXPECT_EQ(SpriteBody::PaletteNameFor(*spy, player), "playerMulti0");
    disguise->active = true;
    EXPECT_EQ(SpriteBody::ShownOwner(*spy), rules.enemy);
    EXPECT_EQ(SpriteBody::PaletteNameFor(*spy, player), "playerMulti2");
    // No owner is appended to a palette that is not a player palette.
    EXPECT_EQ(SpriteBody::PaletteNameFor(*spy, fixed), "effect");
}

} // namespace SpriteBodyDisguiseTests
} // namespace Veltor::Common
