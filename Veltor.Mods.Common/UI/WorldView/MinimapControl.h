#pragma once

// The radar: the whole map drawn small, one texel a cell (two side by side
// on diamond grids), in three layers of one sheet: the terrain colours, the
// entities' signatures (redrawn every tick) and the shroud of the
// participant whose view it shows. Over them, once fully open, it outlines
// what the viewport shows and draws the world's timed highlights. A press
// of a move button centres the view there; a press of the command button
// also reaches the world view widget as a press and a release at that
// place. It opens and closes over AnimationTicks ticks as its enabled
// check changes, with a sound each way.
//
// Sheet layout (the sheet is twice the preview size, rounded up to powers
// of two): terrain at (0, 0), shroud at (preview width, 0), entities at
// (0, preview height). A cell (u, v) of a square grid is texel (u, v) of
// each layer; on a diamond grid it covers texels 2u + (v odd) - 1 and
// 2u + (v odd) of row v, those inside the preview.
//
// Cosmetic: the pixels may use floats, and nothing here changes the world
// but through the world view's own handling of the forwarded clicks.
//
//     Minimap@radar:
//         WorldViewWidgetId: world-view
//         OpenSoundName: RadarUp
//         CloseSoundName: RadarDown

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GridMap;
class ParticipantObject;
class Sheet;
class SimulationWorld;
class SpriteFrame;
class VisibilityLayer;
class WorldRenderer;
struct SoundSetTables;
} // namespace Veltor

namespace Veltor::Common {

class CellAnswerProvider;
class MinimapColourLayer;
class ResourceRenderer;
class TimedHighlightList;

class MinimapControl final : public WidgetNode {
public:
    static constexpr std::string_view DefaultCursorMetric = "MinimapDefaultCursor";
    // A cursor that has a variant of this suffix shows the variant here.
    static constexpr std::string_view MinimapCursorSuffix = "-minimap";
    // The construction argument that carries the sound context
    // (const SoundSetTables*) of the open and close sounds.
    static constexpr std::string_view SoundContextArgument = "soundContext";
    static constexpr std::string_view UiSoundCategory = "Sounds";
    static constexpr uint32_t OutlineColour = 0xFFFFFFFFu;
    // The layout's construction argument: the presenter (WorldRenderer*).
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // NullReferenceError for no presenter.
    explicit MinimapControl(WorldRenderer* renderer);
    ~MinimapControl() override;

    // Layout fields.
    std::optional<std::string> WorldViewWidgetId;
    std::string OpenSoundName;
    std::string CloseSoundName;
    std::string DefaultCursor;
    ArgbColor FogColour = ArgbColor::FromArgb(0x80000000u);
    ArgbColor ShroudColour = ArgbColor::FromArgb(0xFF000000u);
    int32_t AnimationTicks = 5;

    // Replaceable behaviour.
    std::function<bool()> EnabledCheck;
    std::function<void()> AfterOpen;
    std::function<void()> AfterClose;
    std::function<void(float)> OnAnimate;
    // Plays an interface sound by name; the default plays it as a
    // notification of UiSoundCategory through the current sound player.
    std::function<void(const std::string& name)> PlaySound;
    // Whether the cursor set has a cursor of the name; the default knows none.
    std::function<bool(std::string_view name)> CursorExists;
    const SoundSetTables* SoundContext = nullptr;

    // Makes the sheet, lays the picture out, attaches the shown participant
    // and paints the terrain. NullReferenceError for a world without a map.
    void Initialize(WidgetArgs& args) override;
    void Tick() override;
    void DrawPassA() override;
    bool HandleMouse(const PointerInput& input) override;
    // Drops every subscription and the sheet.
    void Removed() override;

    // Attaches the participant, then paints every cell's terrain again.
    void SetShownParticipant(ParticipantObject* participant);
    // Follows the participant's shroud and colour layer (see the .cpp).
    void AttachParticipant(ParticipantObject* participant, bool force);
    void UpdateTerrainCell(MapCoord mc);
    void UpdateTerrainCell(PackedCell cell);
    void UpdateShroudCell(ProjectedMapCoord pc);

    // Screen points and cells, through the map rectangle.
    Int2Pair CellToMinimap(PackedCell cell) const;
    PackedCell MinimapToCell(Int2Pair point) const;

    // The cursor over the point: none unless fully open; the command mode's
    // cursor for the cell, else DefaultCursor; its minimap variant when the
    // cursor set has one.
    std::optional<std::string> Cursor(Int2Pair point) const;
    std::optional<std::string> GetCursor(Int2Pair point) const override { return Cursor(point); }

    ParticipantObject* ShownParticipant() const noexcept { return shownParticipant_; }
    int32_t AnimationFrame() const noexcept { return frame_; }
    float OpenFraction() const noexcept { return openFraction_; }
    bool FullyOpen() const noexcept { return fullyOpen_; }
    float Scale() const noexcept { return scale_; }
    Int2Pair Offset() const noexcept { return offset_; }
    Int2Pair PreviewSize() const noexcept { return previewSize_; }
    // The picture in texels of a layer.
    const IntRect& PictureRect() const noexcept { return picture_; }
    // Where the picture lies on the screen.
    IntRect MapRect() const;
    const std::shared_ptr<Sheet>& GetSheet() const noexcept { return sheet_; }
    // A texel of the sheet as an ARGB word; layer 0 terrain, 1 shroud,
    // 2 entities.
    uint32_t TexelAt(int32_t layer, int32_t x, int32_t y) const;
    // How many sources the control listens to now.
    int32_t SubscriptionCount() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Subscriptions;

    SimulationWorld& World() const;
    GridMap& Map() const;
    // The two texels of the cell on a diamond grid, one on a square grid,
    // those inside the preview; -1 for none.
    std::pair<int32_t, int32_t> CellTexels(MapCoord mc) const;
    void WriteTexel(int32_t layer, int32_t x, int32_t y, uint32_t argb);
    void WriteCell(int32_t layer, MapCoord mc, uint32_t first, uint32_t second);
    void LayOutPicture();
    void SubscribeTerrainSources();
    void DropSubscriptions();
    void PaintEntities();
    void PaintAllTerrain();
    void PaintAllShroud();

    WorldRenderer* renderer_;
    std::unique_ptr<Subscriptions> subscriptions_;
    std::shared_ptr<Sheet> sheet_;
    uint8_t* pixels_ = nullptr;
    int32_t sheetWidth_ = 0;
    std::shared_ptr<const SpriteFrame> terrainSprite_;
    std::shared_ptr<const SpriteFrame> shroudSprite_;
    std::shared_ptr<const SpriteFrame> entitySprite_;
    std::vector<CellAnswerProvider*> providers_;
    // The world's resource renderers, whose cells show the resource's colour.
    std::vector<ResourceRenderer*> resourceRenderers_;
    TimedHighlightList* highlights_ = nullptr;
    VisibilityLayer* shroud_ = nullptr;
    MinimapColourLayer* colourLayer_ = nullptr;
    ParticipantObject* shownParticipant_ = nullptr;
    bool diamond_ = false;
    int32_t cellTexelWidth_ = 1;
    Int2Pair previewSize_;
    IntRect picture_;
    float openFraction_ = 0;
    int32_t frame_ = 0;
    bool fullyOpen_ = false;
    bool lastEnabled_ = false;
    float scale_ = 0;
    Int2Pair offset_;
    Int2Pair mapSize_;
};

} // namespace Veltor::Common
