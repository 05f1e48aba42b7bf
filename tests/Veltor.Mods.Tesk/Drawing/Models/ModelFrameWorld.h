/*
 * Builds a world through the real rules, palettes and components, so that a test can run whole
 * frames and look at what reached the graphics layer. The components are registered through small
 * config objects whose Create makes them, and each type describes itself to the type system so
 * that it can be looked up on an entity. ShowTank has to run first: it fills the rules, loads the
 * world, creates the tank and points the viewport at it. After that Frame can be called
 * repeatedly, and Models and Terrain give access to the world entity's components.
 */
#pragma once

// A shown world with one voxel tank, for the tests of whole rendered frames:
// the world's terrain is one plain colour over the whole view, and the tank
// is one body part (model "hull", a 2 x 2 x 2 section) in the middle of the
// view, drawn red. Frame runs one frame as the application does.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Presentation/TerrainLayer.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCacheConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

#include "VoxelWorld.h"

#include <array>
#include <span>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {

// The terrain: one sprite of one colour (B, G, R, A) over the view.
class PlainTerrainLayer final : public Object, public TerrainLayer {
public:
    // Sheet and sprite share this edge, so the sprite fills its sheet: 256 x 256 pixels of four
    // bytes are 262144 bytes.
    static constexpr int32_t Edge = 256;
    // Opaque blue in this byte order, which keeps the terrain apart from the red tank.
    static constexpr std::array<uint8_t, 4> Colour{255, 0, 0, 255};

    PlainTerrainLayer() {
        auto sheet = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(Edge, Edge));
        sheet->GetData();
        std::span<uint8_t> data = sheet->Data();
        // The index modulo 4 picks the channel: byte 5, the second byte of the second pixel, gets
        // Colour[1].
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = Colour[i % 4];
        // Marked after the loop, once the pixels have their final values.
        sheet->MarkDirty();
        sprite = std::make_shared<SpriteFrame>(SpriteFrame::CreateDefaultOffset(
            sheet, Int2Pair::Zero, Int2Pair(Edge, Edge), SpriteFrame::FullColourChannel, 1));
    }
    // The sprite is placed at the viewport's corner, not at a fixed place in the world, so it
    // follows the view when ShowTank moves the centre. At scale 1 it covers a view of up to 256
    // pixels each way.
    void Draw(WorldRenderer&, Viewport& viewport) override {
        const Int2Pair topLeft = viewport.TopLeft();
        WorldDrawView::Renderer().WorldSpriteDrawer().DrawSprite(
            *sprite, Float3Vector(static_cast<float>(topLeft.X), static_cast<float>(topLeft.Y), 0), 1.0f, 0);
    }
    // The description is made on the first call; the local static reference hands the same one to
    // later calls.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlainTerrainLayer>("PlainTerrainLayer").Interface<TerrainLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Public because the frame tests find the terrain's draw by the texture of this sprite's
    // sheet.
    std::shared_ptr<const SpriteFrame> sprite;
};

struct PlainTerrainLayerConfig final : ComponentConfig {
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<PlainTerrainLayer>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlainTerrainLayerConfig>("PlainTerrainLayerConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Stands the tank at a fixed place.
struct FramedTankPlace final : Object, PositionSource {
    // Shared by the component and by ShowTank, which centres the viewport on it; moving it moves
    // both together.
    static constexpr Int3Position At{2560, 2560, 0};
    // A default cell, not worked out from At: the place is carried by CenterPosition.
    PackedCell Location() const override { return PackedCell(); }
    Int3Position CenterPosition() const override { return At; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FramedTankPlace>("FramedTankPlace").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct FramedTankPlaceConfig final : ComponentConfig {
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<FramedTankPlace>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FramedTankPlaceConfig>("FramedTankPlaceConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Frame has to hand an input sink to the batch renderer; this one drops what it gets, so input
// can't change a frame.
class FramedNoInput final : public InputSink {
public:
    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput&) override {}
    void OnTextInput(std::string_view) override {}
    void OnMouseInput(const PointerInput&) override {}
};

struct ModelFrameWorld : VoxelWorld {
    // Shows the world (on the batch renderer installed, or on a recording
    // one) with the tank in the view's centre.
    void ShowTank() {
        // The name has to match the one the "idle" sequence refers to below.
        AddModel("hull", 1, 1);
        // The tab makes "idle" a child of "tank", so the unit "tank" gets a sequence "idle" that
        // shows the model "hull".
        definitions =
            TextNode(SharedText(),
                     IndentedTextParser::Parse(std::vector<std::string>{"tank:", "\tidle: hull"}, "models.yaml", true));
        auto frame = std::make_shared<Common::ModelFrameConfig>();
        frame->FacingCount = 32;
        auto part = std::make_shared<ModelBodyPartConfig>();
        // The part is built in code, so this step is called by hand before the part goes into the
        // rules.
        part->EvaluateDefaultCondition();
        // The same key "tank" names these rules, the sequences above and the entity created below.
        rules.AddConfigs("tank",
                         {std::make_shared<FramedTankPlaceConfig>(), frame, std::make_shared<VoxelBodyConfig>(), part});
        ShowModels({std::make_shared<ModelRendererConfig>(), std::make_shared<ModelSequenceCacheConfig>(),
                    std::make_shared<PlainTerrainLayerConfig>()},
                   1);
        // Every colour red; every normal (0, 0, 1).
        AddColours("playerMulti0", 0xFFFF0000u);
        AddColours("normals", 0xFF8080FFu);
        AddColours("alpharamp", 0x80000000u);
        // Rules, world components and palettes are in place before loading completes, and the tank
        // is created after it.
        renderer->LoadComplete();
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*World().Participants()[0]));
        tank = World().CreateEntity(true, "tank", inits);
        renderer->Viewport().SetZoom(1.0f);
        renderer->Viewport().SetCentre(renderer->ScreenPixelPosition(FramedTankPlace::At));
    }
    // Fills all 256 entries with one ARGB colour, so the result doesn't depend on which palette
    // index a voxel has.
    void AddColours(const std::string& name, uint32_t colour) {
        std::vector<uint32_t> colours(256, colour);
        renderer->AddPalette(name, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false, false);
    }
    // Looked up on the world entity at each call, so the world must have been shown before.
    ModelRenderer& Models() { return World().WorldEntity()->Get<ModelRenderer>(); }
    PlainTerrainLayer& Terrain() { return World().WorldEntity()->Get<PlainTerrainLayer>(); }

    // The order matters: preparing the renderables queues the model jobs that Draw depends on, the
    // world buffer gets the view's size before Draw uses it, and BeginUI separates the world's
    // drawing from the screen space drawing. EndFrame closes the batch before the closing hooks
    // run.
    void Frame() {
        QuadBatchRenderer& batch = *QuadBatchRenderer::Current();
        renderer->BeginFrameHooks();
        renderer->TickRender();
        renderer->PrepareRenderables();
        batch.ResizeWorldBuffer(renderer->Viewport().ViewSize());
        renderer->Draw();
        batch.BeginUI();
        renderer->DrawScreenSpace();
        batch.EndFrame(input);
        renderer->EndFrameHooks();
    }

    // Null until ShowTank has created the entity.
    std::shared_ptr<SimEntity> tank;
    FramedNoInput input;
};

} // namespace Veltor::Tesk::Testing
