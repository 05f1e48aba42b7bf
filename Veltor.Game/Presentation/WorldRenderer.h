#pragma once

// The world presenter: it owns the shown world, its camera (Viewport) and
// its entity index, and converts between world units and the world's pixel
// plane, which every drawing part uses. With W, H the map's tile size in
// pixels and S its world units per tile step:
//   ScreenPosition (x, y, z)  = (x W / S, (y - z) H / S)
//   depth                     = y H / S
//   WorldPosition (px, py)    = (S px / W, S py / H, 0), in 32-bit integers
// Pixel positions round halves to even. Game thread only.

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
#include "Veltor.Game/Support/OrderedMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class GameSettings;
class GraphicsSettings;
class SimulationWorld;
class WorldRenderTarget;
struct ViewSizeDefaults;

class WorldRenderer final : public WorldProjection {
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
    Float3Vector ScreenPositionWithDepth(Int3Position p) const;
    Int2Pair ScreenPixelPosition(Int3Position p) const override;
    Float3Vector ScreenPixelPositionWithDepth(Int3Position p) const;
    Float3Vector ScreenVector(Int3Offset v) const;
    std::array<float, 4> ScreenVector4(Int3Offset v) const;
    Int2Pair ScreenPixelVector(Int3Offset v) const;
    // DivideByZeroError for a zero tile width or height.
    Int3Position WorldPosition(Int2Pair pixel) const;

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
    void SetPaletteColourShift(std::string_view name, float red, float green, float blue, float weightA,
                               float weightB);
    // Every participant-palette provider of the world makes the named
    // participant's palettes in the colour.
    void UpdateParticipantPalettes(std::string_view participantName, ArgbColor colour, bool replaceExisting);
    Event<>& PalettesChanged() noexcept { return palettesChanged_; }
    WorldPaletteBank* Palettes() const noexcept { return palettes_.get(); }

    // Disposes the world, then the palette bank; a second call is a
    // NullReferenceError.
    void Dispose();

private:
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
};

} // namespace Veltor
