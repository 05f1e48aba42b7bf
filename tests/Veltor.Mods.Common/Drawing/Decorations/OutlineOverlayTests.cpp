#include "Veltor.Mods.Common/Drawing/Decorations/OutlineOverlay.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"

#include "../../Effects/ShownEffectWorld.h"
#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace OutlineOverlayTests {

// "framed" has a box outline of two by one tiles; "bare" has no outline.
struct OutlineWorld {
    OutlineWorld()
        : shown([this](Veltor::Testing::DescriptorTable& rules) {
              const auto spot = [](EntityInitContext&) -> std::unique_ptr<Object> {
                  return std::make_unique<Testing::Spot>(Int3Position(4096, 4096, 0));
              };
              rules.Add("framed", {spot, [this](EntityInitContext& c) { return box->Create(c); },
                                   [this](EntityInitContext& c) { return overlay->Create(c); }});
              rules.Add("bare", {spot, [this](EntityInitContext& c) { return overlay->Create(c); }});
          }) {
        box->OutlineBox = std::vector<int32_t>{2, 1, 0, 0};
    }
    SimEntity& Make(const char* kind) {
        kept.push_back(shown.World().CreateEntity(true, kind, TypeIndexedSet{}));
        return *kept.back();
    }

    std::shared_ptr<ScreenRectDecorationConfig> box = std::make_shared<ScreenRectDecorationConfig>();
    std::shared_ptr<OutlineOverlayConfig> overlay = std::make_shared<OutlineOverlayConfig>();
    Veltor::Testing::ShownEffectWorld shown;
    std::vector<std::shared_ptr<SimEntity>> kept;
};

TEST(OutlineOverlay, TheScreenOutlineTurnedIntoWorldPointsInTheConfiguredColour) {
    OutlineWorld w;
    SimEntity& framed = w.Make("framed");
    WorldRenderer& renderer = w.shown.Renderer();
    const RenderableList items = framed.Get<OutlineOverlay>().OverlayRenderables(framed, renderer);
    ASSERT_EQ(items.size(), 1u);
    const auto* line = dynamic_cast<const PolygonOutlineItem*>(items[0].get());
    ASSERT_NE(line, nullptr);
    std::vector<Int3Position> expected;
    for (Int2Pair pixel : *framed.Get<ScreenRectDecoration>().PrimaryOutline(framed, renderer).Vertices())
        expected.push_back(renderer.WorldPosition(pixel));
    EXPECT_EQ(std::vector<Int3Position>(line->Points().begin(), line->Points().end()), expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(line->Position(), expected.front());
    EXPECT_EQ(line->Colour(), ArgbColor(0xFF008000u));
    EXPECT_EQ(line->Width(), 1);

    SimEntity& bare = w.Make("bare");
    EXPECT_TRUE(bare.Get<OutlineOverlay>().OverlayRenderables(bare, renderer).empty()) << "no outline, no line";
}

} // namespace OutlineOverlayTests
} // namespace Veltor::Common
