// The ground shadow of an entity with 10 000 sprite renderables: the
// modifier's copies (tinted, at the shadow's alpha, lowered to the terrain,
// one depth step set, made decorations) put before the sprites. The
// reference copies, tints and moves the same items in a plain loop over
// the draw items themselves, with no type tests and no shared renderables,
// which is the floor of the work.

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifier.h"

#include "TestSupport/Graphics/PlainDrawView.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace GroundShadowBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t RenderableCount = 10000;

struct ShadowScene {
    ShadowScene() : modifier(config) {
        config.ShadowOffset = Int3Offset(0, 128, 0);
        w.Start();
        unit = w.Unit(w.ally, Int3Position(2048, 2048, 512));
        auto frame = std::make_shared<SpriteFrame>(
            SpriteFrame::CreateDefaultOffset(Sheet::CreateSquare(4, 64), Int2Pair::Zero, {10, 6}, 0, 1));
        for (int32_t i = 0; i < RenderableCount; ++i) {
            SpriteDrawItem item(frame, unit->CenterPosition(), Int3Offset(i % 64, i % 32, 0), i % 7, std::nullopt, 1.0f,
                                1.0f, Float3Vector(1, 1, 1), 0, false);
            items.push_back(item);
            renderables.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
        }
    }

    RenderableList Ours() const { return modifier.ModifyRenderables(*unit, view, renderables); }
    std::vector<SpriteDrawItem> Reference() const {
        const Int3Offset shift = config.ShadowOffset - Int3Offset(0, 0, 512);
        const Float3Vector tint = modifier.ShadowTint();
        std::vector<SpriteDrawItem> result;
        result.reserve(items.size() * 2);
        for (const SpriteDrawItem& item : items)
            result.push_back(item.WithTint(tint, item.TintFlags() | 2)
                                 .WithAlpha(modifier.ShadowAlpha())
                                 .OffsetBy(shift)
                                 .WithZOffset(item.ZOffset() + 512 + config.ZOffset)
                                 .AsMarked());
        for (const SpriteDrawItem& item : items) result.push_back(item);
        return result;
    }

    GroundShadowModifierConfig config;
    GroundShadowModifier modifier;
    RulesWorld w;
    SimEntity* unit = nullptr;
    ::Veltor::Testing::PlainDrawView view;
    std::vector<SpriteDrawItem> items;
    RenderableList renderables;
};

void ShadowOurs(benchmark::State& state) {
    ShadowScene scene;
    const RenderableList ours = scene.Ours();
    const std::vector<SpriteDrawItem> reference = scene.Reference();
    if (ours.size() != reference.size() ||
        static_cast<const SpriteDrawItemRenderable&>(*ours.front()).Item().Offset() != reference.front().Offset()) {
        state.SkipWithError("the modifier and the plain loop disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.Ours());
}
BENCHMARK(ShadowOurs)->Name("GroundShadow/Ours")->Unit(benchmark::kMicrosecond);

void ShadowReference(benchmark::State& state) {
    ShadowScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Reference());
}
BENCHMARK(ShadowReference)->Name("GroundShadow/Reference")->Unit(benchmark::kMicrosecond);

} // namespace GroundShadowBench
