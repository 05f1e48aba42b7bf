// Arbitrary bytes as data-tree text of a sprite body's settings (first
// entry) and a body animation's (second entry), loaded and checked as the
// rules do: the data-tree errors or a ContentError may refuse them. A pair
// that loads is put on an entity of a 16 x 16 shown world (its image and
// sequence names pointed at the world's own when they name others), whose
// damage state, enabling and pausing flags follow the input's bytes while
// it is ticked 50 times and its rectangles and mouse bounds are walked;
// nothing may raise.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyWorld.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

bool Known(const std::string& sequence) {
    return sequence == "idle" || sequence == "make" || sequence == "fire" || sequence == "drive";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto sprites = std::make_shared<SpriteBodyConfig>();
    auto body = std::make_shared<BodyAnimationConfig>();
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        int index = 0;
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            if (index == 0) TypedObjectLoader::LoadFieldsFromTextNode(*sprites, entry.Node());
            if (index == 1) TypedObjectLoader::LoadFieldsFromTextNode(*body, entry.Node());
            if (++index == 2) break;
        }
        sprites->CheckFactionImages("fuzz");
    });
    if (!loaded) return 0;

    // The world has one image; the names of others are the sequence cache's business.
    sprites->Image = "tank";
    sprites->ImagesByFaction.Clear();
    if (!Known(body->Sequence)) body->Sequence = "idle";
    if (!body->IntroSequence.empty() && !Known(body->IntroSequence)) body->IntroSequence = "make";
    body->Condition.reset();
    body->SecondFlagExpression.reset();
    if (size > 0 && (data[0] & 1)) body->Condition = std::make_shared<FlagExpression>("on");
    if (size > 0 && (data[0] & 2)) body->SecondFlagExpression = std::make_shared<FlagExpression>("busy");
    body->EvaluateDefaultConditions();

    Veltor::Testing::SpriteBodyWorld world;
    world.sprites = sprites;
    world.body = body;
    std::shared_ptr<SimEntity> entity = world.Unit("bodied");
    SpriteBody& spriteBody = entity->Get<SpriteBody>();
    BodyAnimation& animation = entity->Get<BodyAnimation>();
    int32_t on = 0, busy = 0;
    for (int32_t tick = 0; tick < 50; ++tick) {
        const uint8_t b = static_cast<std::size_t>(tick) < size ? data[tick] : 0;
        switch (b & 7) {
        case 0:
            world.Spot(*entity).damageState = 1 << ((b >> 3) % 6);
            animation.OnDamageStateChanged(*entity);
            break;
        case 1: on = on != 0 ? (entity->RevokeFlag(on), 0) : entity->GrantFlag("on"); break;
        case 2: busy = busy != 0 ? (entity->RevokeFlag(busy), 0) : entity->GrantFlag("busy"); break;
        case 3: animation.PlayOnceThen(*entity, "fire", {}); break;
        case 4: animation.PlayBackwardsThen(*entity, "make", {}); break;
        case 5: animation.PlayLooping(*entity, "drive"); break;
        case 6: world.Spot(*entity).at = Int3Position(1536, 1536, (b >> 3) * 64); break;
        default: break;
        }
        spriteBody.Tick(*entity);
        animation.Tick(*entity);
        for (IntRect r : spriteBody.ScreenBounds(*entity, world.shown.Renderer())) (void)r;
        (void)animation.MouseBounds(*entity, world.shown.Renderer());
        (void)spriteBody.AutoSize();
    }
    return 0;
}
