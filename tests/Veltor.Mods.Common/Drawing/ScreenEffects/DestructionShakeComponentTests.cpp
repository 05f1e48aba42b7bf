/*
 * Checks that a killed entity shakes the screen at its position when the kinds of the deadly
 * damage match the configured list. OnKilled is called directly with a built damage event, and the
 * result is read from the effects held by the world's shaker. A world without a shaker makes the
 * same call throw.
 */
#include "Veltor.Mods.Common/Drawing/ScreenEffects/DestructionShakeComponent.h"

#include "Veltor.Game/Presentation/ScreenShaker.h"
#include "Veltor.Game/Presentation/ScreenShakerConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace Veltor::Common {
namespace DestructionShakeComponentTests {

using Testing::RulesWorld;

DamageEvent DeathBy(std::initializer_list<std::string_view> kinds) {
    DamageEvent event;
    event.Damage = DamageRecord(DamageKindSet(kinds), 100);
    return event;
}

TEST(DestructionShakeComponent, ShakesAtTheEntityWhenTheDeathQualifies) {
    ScreenShakerConfig shakerConfig;
    RulesWorld w;
    // The factory refers to shakerConfig, which is declared before the world and so outlives it.
    // It is added before Start, so that the world entity has a shaker to look up.
    w.worldParts.push_back([&shakerConfig] { return shakerConfig.Create(); });
    w.Start();
    ScreenShaker& shaker = w.World().WorldEntity()->Get<ScreenShaker>();
    SimEntity* unit = w.Unit(w.viewer, Int3Position(3000, 2000, 0));

    struct Case {
        const char* What;
        // The lists come from braces that initialise the array in place, so their elements live as
        // long as cases does.
        std::initializer_list<std::string_view> Listed;
        std::initializer_list<std::string_view> Death;
        bool Shakes;
    };
    const Case cases[] = {
        {"no list: any death", {}, {"fire"}, true},
        {"no list: a death without kinds", {}, {}, true},
        {"a listed kind", {"fire", "crush"}, {"crush"}, true},
        {"an unlisted kind", {"fire"}, {"crush"}, false},
        {"a death without kinds", {"fire"}, {}, false},
    };
    for (const Case& c : cases) {
        DestructionShakeComponentConfig config;
        config.DamageTypes = DamageKindSet(c.Listed);
        config.Duration = 7;
        config.Intensity = 3;
        // Effects from earlier cases stay in the shaker, so each case counts from the size it
        // finds.
        const std::size_t before = shaker.Effects().size();
        DestructionShakeComponent(config).OnKilled(*unit, DeathBy(c.Death));
        ASSERT_EQ(shaker.Effects().size(), before + (c.Shakes ? 1 : 0)) << c.What;
        if (!c.Shakes) continue;
        const ShakeEffect& shake = shaker.Effects().back();
        EXPECT_EQ(shake.Position, Int3Position(3000, 2000, 0)) << c.What;
        EXPECT_EQ(shake.Intensity, 3) << c.What;
        EXPECT_EQ(shake.EndTick, shaker.TickCount() + 7) << c.What;
    }
}

TEST(DestructionShakeComponent, TheWorldMustHaveAShaker) {
    RulesWorld w;
    w.Start();
    DestructionShakeComponentConfig config;
    // The empty list lets any death qualify, so the call gets as far as needing the shaker.
    EXPECT_THROW(DestructionShakeComponent(config).OnKilled(*w.Unit(w.viewer, {}), DeathBy({})), InvalidOperationError);
}

} // namespace DestructionShakeComponentTests
} // namespace Veltor::Common
