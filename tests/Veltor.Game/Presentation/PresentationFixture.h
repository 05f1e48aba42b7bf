#pragma once

// A world over a small map with tiles of 60 x 30 pixels, shown by a world
// presenter in a 1024 x 768 window; entities of the descriptor "box" report
// the screen bounds their BoxBounds component is given.

#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "../Simulation/WorldFixtures.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

struct FakeRenderTarget final : WorldRenderTarget {
    Int2Pair window{1024, 768};
    // None: the window's size (an unscaled interface).
    std::optional<Int2Pair> interface;
    std::vector<Int2Pair> worldBuffers;
    Int2Pair WindowSize() const override { return window; }
    Int2Pair InterfaceSize() const override { return interface.value_or(window); }
    void ResizeWorldBuffer(Int2Pair size) override { worldBuffers.push_back(size); }
};

class BoxBounds final : public Object, public ScreenBoundsSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BoxBounds>("BoxBounds").Interface<ScreenBoundsSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override { return polygon; }
    std::vector<IntRect> ScreenRenderRects(const SimEntity&, const WorldProjection&) const override { return rects; }

    Polygon polygon = Polygon::Empty();
    std::vector<IntRect> rects;
};

struct PresentationFixture {
    // moreRules may replace "world" and add descriptors before the world is
    // built; shapeRules are the map grid's (a diamond grid adds "Type: Diamond");
    // prepareMap sees the map before the world is made of it.
    explicit PresentationFixture(WorldKind kind = WorldKind::Match, int32_t width = 16, int32_t height = 16,
                                 const std::function<void(DescriptorTable&)>& moreRules = {},
                                 std::string_view shapeRules = "TileSize: 60,30\n",
                                 const std::function<void(GridMap&)>& prepareMap = {}) {
        rules.Add("world", {});
        rules.Add("editorworld", {});
        rules.Add("box", {Makes<BoxBounds>()});
        if (moreRules) moreRules(rules);
        content = std::make_unique<DescriptorMapContent>(rules.Lookup(), shapeRules);
        std::unique_ptr<GridMap> map = LoadTestMap(*content, width, height, fmt::format("0,0,{},{}", width, height));
        if (prepareMap) prepareMap(*map);
        auto world = std::make_unique<SimulationWorld>(std::move(map), nullptr, kind);
        renderer = std::make_unique<WorldRenderer>(std::move(world), target, viewportSettings, graphics);
    }

    // A second presenter, of a new 8 x 8 world over the same rules, whose
    // palette bank keeps the palettes added to it (the bank needs a
    // renderer that records, as the renderer tests make).
    std::unique_ptr<WorldRenderer> PalettedRenderer() {
        return std::make_unique<WorldRenderer>(
            std::make_unique<SimulationWorld>(LoadTestMap(*content, 8, 8, "0,0,8,8"), nullptr, WorldKind::Match),
            target, viewportSettings, graphics, std::make_unique<RendererPaletteBank>());
    }

    // A box entity in the world with the bounds.
    std::pair<SimEntity*, BoxBounds*> Box(const IntRect& polygonRect, std::vector<IntRect> rects) {
        TypeIndexedSet none;
        std::shared_ptr<SimEntity> entity = renderer->World().CreateEntity(true, "box", none);
        entities.push_back(entity);
        BoxBounds* bounds = TypeCast<BoxBounds>(entity->Components()[0].get());
        bounds->polygon = Polygon(polygonRect);
        bounds->rects = std::move(rects);
        return {entity.get(), bounds};
    }

    DescriptorTable rules;
    std::unique_ptr<DescriptorMapContent> content;
    FakeRenderTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> renderer;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

} // namespace Veltor::Testing
