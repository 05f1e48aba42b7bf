#pragma once

// Draws every model part the entity's voxel components registered as one
// model render item a frame, and watches the parts between frames so that
// the world's screen index hears of the entity only when a part was shown,
// hidden or moved. Parts are kept in registration order, which is the draw
// order, and by their identity; the render items hold a snapshot of the
// list, so a draw already queued never sees a later change.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ModelPartHost.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class EntityInitContext;
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Tesk {

class ModelRenderer;
class VoxelBodyConfig;

class VoxelBody : public Object,
                  public TickingComponent,
                  public OwnerChangedListener,
                  public RenderSource,
                  public ScreenBoundsSource,
                  public Common::ModelPartHost {
public:
    struct ModelPartState {
        ModelPart Part;
        bool Visible = false;
        Int3Offset Offset{};
    };

    // NullReferenceError when the world entity has no model renderer.
    VoxelBody(EntityInitContext& init, const VoxelBodyConfig& config);

    const VoxelBodyConfig& Config() const noexcept { return *config_; }
    ModelRenderer& Renderer() const noexcept { return *modelRenderer_; }
    std::string Image() const;
    const ModelPartList& Parts() const noexcept { return parts_; }
    const OrderedMap<uint64_t, ModelPartState>& PartStates() const noexcept { return partStates_; }
    IntRotation CameraRotation() const noexcept { return cameraRotation_; }
    IntRotation LightSourceRotation() const noexcept { return lightSourceRotation_; }

    // ArgumentError for a part already registered.
    void AddPart(const ModelPart& part);
    // A part that is not registered is ignored.
    void RemovePart(const ModelPart& part);
    void InvalidatePalettes() noexcept { palettesDirty_ = true; }

    // ModelPartHost: parts of the image's sequences for components that
    // know no model format; the model cache's errors for an unknown
    // sequence.
    PartId AddModelPart(const std::string& sequence, OffsetGetter offset, RotationGetter rotation,
                        DisabledTest disabled, FrameGetter frame, bool castsShadow) override;
    void RemoveModelPart(PartId part) override;
    int32_t SequenceFrameCount(const std::string& sequence) const override;
    float RenderScale() const override;
    IntRect PartScreenBounds(PartId part, Int3Position position, const WorldProjection& projection) const override;
    void TickParts(SimEntity& owner);

    // One render item with every part; the palettes are looked up first
    // when they are out of date (the presenter's lookup error for an
    // unknown name).
    RenderableList Render(const SimEntity& owner, WorldRenderer& renderer);
    Generator<IntRect> ScreenBounds(const SimEntity& owner, const WorldRenderer& renderer) const;

    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override {
        return Polygon::Empty();
    }
    std::vector<IntRect> ScreenRenderRects(const SimEntity& entity, const WorldProjection& projection) const override;
    void Tick(SimEntity& entity) override { TickParts(entity); }
    void OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject*) override { InvalidatePalettes(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ResolvePalettes(const SimEntity& owner, WorldRenderer& renderer);

    const VoxelBodyConfig* config_;
    ModelRenderer* modelRenderer_;
    ModelPartList parts_;
    OrderedMap<uint64_t, ModelPartState> partStates_;
    // The parts added through ModelPartHost, by identity.
    OrderedMap<uint64_t, ModelPart> hostedParts_;
    const SimEntity* owner_;
    std::shared_ptr<PaletteReference> palette_;
    std::shared_ptr<PaletteReference> normalsPalette_;
    std::shared_ptr<PaletteReference> shadowPalette_;
    IntRotation cameraRotation_;
    IntRotation lightSourceRotation_;
    bool palettesDirty_ = true;
};

} // namespace Veltor::Tesk
