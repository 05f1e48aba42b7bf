#pragma once

// The world presenter: it owns the shown world, its camera (Viewport) and
// its entity index, and converts between world units and the world's pixel
// plane, which every drawing part uses. With W, H the map's tile size in
// pixels and S its world units per tile step:
//   ScreenPosition (x, y, z)  = (x W / S, (y - z) H / S)
//   depth                     = y H / S
//   WorldPosition (px, py)    = (S px / W, S py / H, 0), in 32-bit integers
// Pixel positions round halves to even. Game thread only.
//
// Once per rendered frame the presenter runs the world render pass:
// PrepareRenderables gathers what is in view and prepares it (world
// renderables, world overlays, screen-space renderables, each stage timed),
// Draw draws the world pass (terrain, renderables, post passes, overlays)
// into the batch renderer's world buffer, and DrawScreenSpace draws the
// screen-space renderables and the debug outlines in the interface pass and
// empties the lists. The batch renderer is the one in its static slot.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Graphics/Rendering/WorldRenderModeSettings.h"
#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class GameSettings;
class GraphicsSettings;
class AfterPostPassDrawer;
class AfterWorldDrawer;
class BeforeWorldPassHook;
class FrameHook;
class PostPass;
class RenderDebugOptions;
class SimulationWorld;
class TerrainLayer;
class WorldRenderTarget;
struct ViewSizeDefaults;

class WorldRenderer final : public WorldProjection, public WorldDrawView {
public:
    // Takes the world, which must have a map (NullReferenceError
    // otherwise), and the world's palette bank (null: a presenter without
    // palettes, whose palette operations are NullReferenceErrors), indexes
    // the world's entities and, while it shows the world, its
    // participants' frozen images. The palette providers of the world fill
    // the bank, then every participant's palettes are made in its colour.
    // The target and the settings must outlive the presenter; the viewport
    // settings' ranges are checked (ContentError).
    WorldRenderer(std::unique_ptr<SimulationWorld> world, WorldRenderTarget& target,
                  const ViewSizeDefaults& viewportSettings, const GraphicsSettings& graphicsSettings,
                  std::unique_ptr<WorldPaletteBank> palettes = nullptr, const EntityIndexConfig& indexConfig = {});
    ~WorldRenderer() override;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // NullReferenceError once disposed.
    SimulationWorld& World() const;
    Veltor::Viewport& Viewport() noexcept { return *viewport_; }
    const Veltor::Viewport& Viewport() const noexcept { return *viewport_; }
    EntityIndex& Index() noexcept { return *index_; }
    WorldRenderTarget& Target() const noexcept { return *target_; }
    Int2Pair TileSize() const noexcept { return tileSize_; }
    int32_t TileScale() const noexcept { return tileScale_; }

    // Conversions.
    Float2Vector ScreenPosition(Int3Position p) const override;
    Float3Vector ScreenPositionWithDepth(Int3Position p) const override;
    Int2Pair ScreenPixelPosition(Int3Position p) const override;
    Float3Vector ScreenPixelPositionWithDepth(Int3Position p) const override;
    Float3Vector ScreenVector(Int3Offset v) const override;
    std::array<float, 4> ScreenVector4(Int3Offset v) const;
    Int2Pair ScreenPixelVector(Int3Offset v) const;
    // DivideByZeroError for a zero tile width or height.
    Int3Position WorldPosition(Int2Pair pixel) const;

    // The viewport's conversion to view pixels.
    Int2Pair WorldToScreenScaledF(Float3Vector worldPixel) const override;
    // The tint function's answer, none without one.
    std::optional<Float3Vector> WorldTint(Int3Position position) const override;
    // The world's light, set by whatever lights the world; an empty
    // function takes it away.
    void SetWorldTint(std::function<Float3Vector(Int3Position)> tint) { tint_ = std::move(tint); }

    // The world batch's mode parameters, sent at the start of the next world
    // pass after a change.
    WorldRenderModeSettings& RenderMode() noexcept { return renderMode_; }

    // Non-zero: the world pass draws with the depth buffer.
    int32_t DepthMode() const noexcept { return depthMode_; }
    void SetDepthMode(int32_t mode) noexcept { depthMode_ = mode; }

    // The world is loaded and shown: its LoadComplete, then every
    // WorldShownListener of the world entity and of each participant's
    // entity (participants in order) with the world and this presenter.
    void LoadComplete();
    // Once per rendered frame, before preparing: the world's render-ticking
    // components, then the entity index's update.
    void TickRender();

    // Render pass.

    // Nothing once the world entity is destroyed (or without one).
    void PrepareRenderables();
    // The world pass over the view's rectangle, after the world entity's
    // before-world-pass hooks; nothing once the world entity is destroyed.
    void Draw();
    // In the interface pass; empties the three lists.
    void DrawScreenSpace();
    void BeginFrameHooks();
    void EndFrameHooks();
    // Every enabled post pass of the layer, in order, each after a flush.
    void RunPostPasses(int32_t layer);
    // The world entity's palette modifiers, then the bank is bound.
    void RefreshPalettes();

    // The prepared lists of the current frame.
    const std::vector<PreparedRenderablePtr>& WorldRenderables() const noexcept { return worldRenderables_; }
    const std::vector<PreparedRenderablePtr>& OverlayRenderables() const noexcept { return overlayRenderables_; }
    const std::vector<PreparedRenderablePtr>& ScreenRenderables() const noexcept { return screenRenderables_; }

    // The fixed draw order of the world renderables: by depth (the Y of
    // Position + Offset, plus ZOffset, in 64 bits), ties in collection order.
    static void SortForDrawing(RenderableList& renderables);

    // Palettes.

    // A new reference to the named palette.
    std::shared_ptr<PaletteReference> PaletteRef(std::string_view name);
    // The reference cached under the name, made on first use; null for an
    // empty name.
    std::shared_ptr<PaletteReference> CachedPaletteRef(std::string_view name);
    // With replaceExisting, a palette the bank holds already is replaced;
    // otherwise it is added (the bank's errors pass on). PalettesChanged is
    // raised when the bank's row count changed.
    void AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette, bool allowModifiers,
                    bool replaceExisting);
    // Cached references of the name follow the new palette.
    void ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>& palette);
    void SetPaletteColourShift(std::string_view name, float red, float green, float blue, float weightA, float weightB);
    // Every participant-palette provider of the world makes the named
    // participant's palettes in the colour.
    void UpdateParticipantPalettes(std::string_view participantName, ArgbColor colour, bool replaceExisting);
    Event<>& PalettesChanged() noexcept { return palettesChanged_; }
    WorldPaletteBank* Palettes() const noexcept { return palettes_.get(); }

    // Disposes the world, then the palette bank; a second call is a
    // NullReferenceError.
    void Dispose();

private:
    void CollectWorldRenderables();
    void CollectOverlays();
    void CollectScreenRenderables();
    template <class Provider, class Decoration, class Effect, class Ask>
    void CollectStage(std::vector<PreparedRenderablePtr>& into, const Ask& ask);
    void Prepare(const RenderableList& renderables, std::vector<PreparedRenderablePtr>& into);
    bool InView(const SimEntity& entity) const { return inViewSet_.contains(&entity); }
    RenderDebugOptions* DebugOptions();
    void DrawEntityIndexOutlines();

    // Points the participants' frozen-image layers at the index, or at
    // nothing.
    void ConnectFrozenImages(FrozenImageScreenIndex* index);
    WorldPaletteBank& RequirePalettes() const;

    std::unique_ptr<SimulationWorld> world_;
    WorldRenderTarget* target_;
    Int2Pair tileSize_;
    int32_t tileScale_ = 0;
    std::unique_ptr<EntityIndex> index_;
    std::unique_ptr<Veltor::Viewport> viewport_;
    std::unique_ptr<WorldPaletteBank> palettes_;
    OrderedMap<std::string, std::shared_ptr<PaletteReference>> paletteRefs_;
    Event<> palettesChanged_;

    std::function<Float3Vector(Int3Position)> tint_;
    int32_t depthMode_ = 0;
    WorldRenderModeSettings renderMode_;
    TerrainLayer* terrainLayer_ = nullptr;
    std::vector<FrameHook*> frameHooks_;
    std::vector<BeforeWorldPassHook*> beforeWorldPassHooks_;
    std::vector<PostPass*> postPasses_;
    RenderDebugOptions* debugOptions_ = nullptr;
    bool debugOptionsResolved_ = false;

    std::vector<SimEntity*> inViewEntities_;
    std::unordered_set<const SimEntity*> inViewSet_; // membership only, never walked
    RenderableList collectBuffer_;
    std::vector<PreparedRenderablePtr> worldRenderables_;
    std::vector<PreparedRenderablePtr> overlayRenderables_;
    std::vector<PreparedRenderablePtr> screenRenderables_;
};

} // namespace Veltor
