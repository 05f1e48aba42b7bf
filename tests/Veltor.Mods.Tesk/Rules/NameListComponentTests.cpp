/*
 * Checks that a component plays a sequence only when its name is in the configured list, and that
 * it then runs the caller's callback once. Each case builds a fresh world, plays one name on one
 * entity and counts the callbacks.
 */
#include "Veltor.Mods.Tesk/Rules/NameListComponent.h"
#include "Veltor.Mods.Tesk/Rules/NameListComponentConfig.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include "../../Veltor.Mods.Common/Drawing/Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Tesk {
namespace NameListComponentTests {

TEST(NameListComponentTest, PlaysOnlyListedNamesOnceOnTheBodyThenTellsTheCaller) {
    struct Case {
        const char* Kind;
        const char* Name;
        // Null marks an entity without a body to animate. A listed name then still runs the
        // callback, with no ticks needed, while an unlisted one runs nothing.
        const char* Shown;
        int After;
    };
    const Case cases[] = {
        {"bodied", "fire", "fire", 1},
        {"bodied", "drive", "idle", 0},
        {"unit", "fire", nullptr, 1},
        {"unit", "drive", nullptr, 0},
    };
    for (const Case& c : cases) {
        Veltor::Testing::SpriteBodyWorld w;
        // The image and the body's conditions are set before Unit creates the entity that uses
        // them.
        w.sprites->Image = "tank";
        w.body->EvaluateDefaultConditions();
        std::shared_ptr<SimEntity> entity = w.Unit(c.Kind);
        NameListComponentConfig config;
        config.Names = {"fire", "make"};
        NameListComponent names(config);
        int after = 0;
        names.Play(*entity, c.Name, [&] { ++after; });
        if (c.Shown != nullptr) {
            Common::BodyAnimation& body = entity->Get<Common::BodyAnimation>();
            EXPECT_EQ(body.Body().CurrentSequence(), body.Body().GetSequence(c.Shown)) << c.Kind << c.Name;
            // The one-shot of two frames, then the call.
            for (int i = 0; i < 2; ++i) entity->Get<Common::SpriteBody>().Tick(*entity);
        }
        // For "drive" on a body the two ticks pass as well, so the count of 0 shows that the idle
        // sequence doesn't trigger the callback.
        EXPECT_EQ(after, c.After) << c.Kind << c.Name;
    }
}

} // namespace NameListComponentTests
} // namespace Veltor::Tesk
