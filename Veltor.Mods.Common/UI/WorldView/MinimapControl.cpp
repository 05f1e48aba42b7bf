/*
 * Draws the map as a small picture and turns clicks on it into view moves and commands. Terrain,
 * shroud and entities are three equal blocks of texels in one sheet; change handlers repaint
 * single terrain and shroud cells, while the entity block is repainted on each tick that the
 * control is enabled. Initialisation builds the sheet, cuts the sprites, attaches a participant,
 * paints and subscribes, in that order. Ticks drive the opening animation, and mouse, cursor and
 * outline work only once it has finished. Removal drops the handlers and then the sheet, whose
 * absence turns the other entry points into no-ops.
 */
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Visibility/CellVisibility.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellSignature.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/WorldServices/CellAnswerProvider.h"
#include "Veltor.Mods.Common/WorldServices/MinimapColourLayer.h"
#include "Veltor.Mods.Common/WorldServices/TypedEventSource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace Veltor::Common {

namespace {

// The layer number picks a block of the sheet: terrain lies at the origin, shroud one preview to
// the right and entities one preview below.
constexpr int32_t MinimapTerrainLayer = 0;
constexpr int32_t MinimapShroudLayer = 1;
constexpr int32_t MinimapEntityLayer = 2;

int32_t MinimapPowerOfTwo(int32_t value) {
    // Rounds up, so 300 gives 512 and anything up to 1 gives 1. The cap at 1 << 30 keeps the shift
    // from overflowing.
    int32_t result = 1;
    while (result < value && result < (1 << 30)) result <<= 1;
    return result;
}

// Rounds towards zero, so 2.9 gives 2 and -1.5 gives -1.
int32_t MinimapTrunc(float value) { return SaturatingCast<int32_t>(std::trunc(value)); }

void PlayMinimapSound(const MinimapControl& control, const std::string& name) {
    SoundPlayer* player = SoundPlayer::Current();
    // Without a player, sound tables or a name the control simply stays silent.
    if (player == nullptr || control.SoundContext == nullptr || name.empty()) return;
    player->PlayNotification(control.SoundContext, nullptr, MinimapControl::UiSoundCategory, name, std::nullopt);
}

std::string MinimapDefaultCursor() {
    std::string value;
    return UiValueTable::TryGet(MinimapControl::DefaultCursorMetric, value) ? value : std::string("default");
}

} // namespace

// One handler id per source listened to, so that attaching again never
// stacks a second handler on a source and removal drops them all.
struct MinimapControl::Subscriptions {
    GridMap* Map = nullptr;
    // An id of 0 means that no handler is attached; removal and the count both test for it.
    EventHandlerId MapId = 0;
    // The source is kept beside its id because the handler has to be removed through that same
    // source.
    std::vector<std::pair<CellAnswerProvider*, EventHandlerId>> Providers;
    std::vector<std::pair<ResourceRenderer*, EventHandlerId>> Resources;
    EventHandlerId ShroudId = 0;
    EventHandlerId LayerId = 0;
};

// Each callback starts with a working default, so the tick can call them without testing for empty
// ones. The default cursor check answers false, which keeps the plain cursor names until a real
// check is set.
MinimapControl::MinimapControl(WorldRenderer* renderer)
    : DefaultCursor(MinimapDefaultCursor()), EnabledCheck([] { return true; }), AfterOpen([] {}), AfterClose([] {}),
      OnAnimate([](float) {}), PlaySound([this](const std::string& name) { PlayMinimapSound(*this, name); }),
      CursorExists([](std::string_view) { return false; }), renderer_(renderer),
      subscriptions_(std::make_unique<Subscriptions>()) {
    if (renderer_ == nullptr) throw NullReferenceError("The minimap needs the world's presenter.");
}

// The handlers capture this object, so they must be gone before it is. After a removal the ids are
// already cleared and this does nothing.
MinimapControl::~MinimapControl() { DropSubscriptions(); }

SimulationWorld& MinimapControl::World() const { return renderer_->World(); }

GridMap& MinimapControl::Map() const {
    GridMap* map = World().Map();
    if (map == nullptr) throw NullReferenceError("The minimap needs the world's map.");
    return *map;
}

int32_t MinimapControl::SubscriptionCount() const noexcept {
    const Subscriptions& s = *subscriptions_;
    return (s.MapId != 0 ? 1 : 0) + static_cast<int32_t>(s.Providers.size()) +
           static_cast<int32_t>(s.Resources.size()) + (s.ShroudId != 0 ? 1 : 0) + (s.LayerId != 0 ? 1 : 0);
}

// The order matters: the map gives the preview size, the size gives the sheet, the sprites are cut
// from the sheet, and painting needs its pixels.
void MinimapControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    // The argument must hold exactly a pointer to constant sound tables; with another type the
    // cast gives null and the sound context stays as it was.
    if (const std::any* context = args.Find(std::string(SoundContextArgument)))
        if (const auto* tables = std::any_cast<const SoundSetTables*>(context)) SoundContext = *tables;
    GridMap& map = Map();
    diamond_ = map.GridTypeValue() == 1;
    // On a diamond grid a cell covers two texels, and odd rows sit one texel further right.
    cellTexelWidth_ = diamond_ ? 2 : 1;
    mapSize_ = map.Size();
    // The half cells at both sides are cut off: a diamond map 10 cells wide gives 2 * 10 - 1 = 19
    // texels.
    previewSize_ = {diamond_ ? 2 * mapSize_.X - 1 : mapSize_.X, mapSize_.Y};
    // Twice the preview each way holds the three layers; sheets are powers
    // of two, so the rest of the sheet stays unused.
    const Int2Pair sheetSize{MinimapPowerOfTwo(2 * previewSize_.X), MinimapPowerOfTwo(2 * previewSize_.Y)};
    sheet_ = std::make_shared<Sheet>(Sheet::FullColourKind, sheetSize);
    sheet_->GetData();
    // A plain pointer into the sheet's buffer, valid only as long as the sheet; null also tells
    // the paint methods that there is nothing to write to.
    pixels_ = sheet_->Data().data();
    sheetWidth_ = sheetSize.X;

    if (SimEntity* worldEntity = World().WorldEntity()) {
        providers_.clear();
        for (CellAnswerProvider& provider : worldEntity->All<CellAnswerProvider>()) providers_.push_back(&provider);
        resourceRenderers_.clear();
        for (ResourceRenderer& renderer : worldEntity->All<ResourceRenderer>()) resourceRenderers_.push_back(&renderer);
        highlights_ = worldEntity->GetOrDefault<TimedHighlightList>();
    }
    LayOutPicture();

    SimulationWorld& world = World();
    // Outside a match, and in a match with neither participant, this stays null and no shroud is
    // attached.
    ParticipantObject* shown = nullptr;
    if (world.Kind() == WorldKind::Match)
        shown = world.LocalParticipant() != nullptr ? world.LocalParticipant() : world.ViewingParticipant();
    AttachParticipant(shown, true);
    PaintAllTerrain();
    // If a colour layer was attached above, the terrain sources have not been subscribed yet.
    // Otherwise this call finds them all held and adds nothing.
    SubscribeTerrainSources();
}

// Finds the part of the preview worth showing, fits it into the widget and cuts one sprite per
// layer. Cells may be projected to other rows than their own, so the top and bottom come from the
// projected cells along the upper and lower edge of the bounds.
void MinimapControl::LayOutPicture() {
    GridMap& map = Map();
    const IntRect& b = map.Bounds();
    // The starting values are reversed on purpose: if the bounds have no columns, top stays above
    // bottom and the plain bounds are used below.
    int32_t top = INT32_MAX, bottom = INT32_MIN;
    for (int32_t u = b.Left(); u < b.Right(); ++u) {
        // A column without projected cells at an edge counts with the bounds' own row.
        int32_t columnTop = b.Top(), columnBottom = b.Bottom() - 1;
        if (map.ContainsMapCoord(MapCoord(u, b.Top()))) {
            std::span<const ProjectedMapCoord> cells = map.ProjectedCellsAt(MapCoord(u, b.Top()));
            if (!cells.empty())
                columnTop = std::min_element(cells.begin(), cells.end(), [](auto& l, auto& r) { return l.V < r.V; })->V;
        }
        if (map.ContainsMapCoord(MapCoord(u, b.Bottom() - 1))) {
            std::span<const ProjectedMapCoord> cells = map.ProjectedCellsAt(MapCoord(u, b.Bottom() - 1));
            if (!cells.empty())
                columnBottom =
                    std::max_element(cells.begin(), cells.end(), [](auto& l, auto& r) { return l.V < r.V; })->V;
        }
        top = std::min(top, columnTop);
        bottom = std::max(bottom, columnBottom);
    }
    if (top > bottom) {
        top = b.Top();
        bottom = b.Bottom() - 1;
    }
    // The sprites must not reach into a neighbouring layer's block, so all four edges are held
    // inside the preview.
    top = std::clamp(top, 0, std::max(previewSize_.Y - 1, 0));
    bottom = std::clamp(bottom, top, std::max(previewSize_.Y - 1, 0));
    const int32_t left = std::clamp(b.Left() * cellTexelWidth_, 0, previewSize_.X);
    const int32_t right = std::clamp(b.Right() * cellTexelWidth_, left, previewSize_.X);
    // The last row is included, hence the + 1: rows 3 to 10 give the edges 3 and 11, which is 8
    // rows.
    picture_ = IntRect::FromEdges(left, top, right, bottom + 1);

    const float width = static_cast<float>(Bounds.Width), height = static_cast<float>(Bounds.Height);
    // The smaller ratio keeps the proportions: a 100 by 50 picture in a 200 by 200 widget gets
    // scale 2 and is moved down by 50. An empty picture gets scale 0, which later code tests
    // before dividing.
    scale_ = picture_.Width > 0 && picture_.Height > 0
                 ? std::min(width / static_cast<float>(picture_.Width), height / static_cast<float>(picture_.Height))
                 : 0.0f;
    offset_ = {MinimapTrunc((width - scale_ * static_cast<float>(picture_.Width)) / 2),
               MinimapTrunc((height - scale_ * static_cast<float>(picture_.Height)) / 2)};
    // The shifts must match those in WriteTexel and TexelAt, or a sprite would show another
    // layer's texels.
    const auto cut = [&](Int2Pair shift) {
        return std::make_shared<const SpriteFrame>(SpriteFrame::CreateDefaultOffset(
            sheet_, picture_.Location() + shift, picture_.Size(), SpriteFrame::FullColourChannel, 1.0f));
    };
    terrainSprite_ = cut({0, 0});
    shroudSprite_ = cut({previewSize_.X, 0});
    entitySprite_ = cut({0, previewSize_.Y});
}

IntRect MinimapControl::MapRect() const {
    // Worked out on each call, so the rectangle follows the widget when its render origin moves.
    return IntRect(RenderOrigin() + offset_, {MinimapTrunc(scale_ * static_cast<float>(picture_.Width)),
                                              MinimapTrunc(scale_ * static_cast<float>(picture_.Height))});
}

std::pair<int32_t, int32_t> MinimapControl::CellTexels(MapCoord mc) const {
    if (!diamond_) return {mc.U, -1};
    // Column 3 covers texels 5 and 6 in an even row, and 6 and 7 in an odd one. A half that falls
    // off either side of the preview is returned as -1.
    const int32_t second = 2 * mc.U + ((mc.V & 1) != 0 ? 1 : 0);
    const int32_t first = second - 1;
    return {first >= 0 ? first : -1, second < previewSize_.X ? second : -1};
}

void MinimapControl::WriteTexel(int32_t layer, int32_t x, int32_t y, uint32_t argb) {
    // Tested before the layer shift: a position outside the preview would otherwise land in
    // another layer's block.
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= previewSize_.X || y >= previewSize_.Y) return;
    if (layer == MinimapShroudLayer) x += previewSize_.X;
    if (layer == MinimapEntityLayer) y += previewSize_.Y;
    GraphicsUtil::StoreArgb(sheet_->Data(), int64_t{y} * sheetWidth_ + x, argb);
}

uint32_t MinimapControl::TexelAt(int32_t layer, int32_t x, int32_t y) const {
    // Unlike writing, which ignores a released sheet or a position outside, reading throws for
    // both.
    if (pixels_ == nullptr) throw ObjectDisposedError("The minimap's sheet is released.");
    if (x < 0 || y < 0 || x >= previewSize_.X || y >= previewSize_.Y)
        throw IndexOutOfRangeError("The texel lies outside the minimap's preview.");
    if (layer == MinimapShroudLayer) x += previewSize_.X;
    if (layer == MinimapEntityLayer) y += previewSize_.Y;
    const uint8_t* p = pixels_ + (static_cast<size_t>(y) * sheetWidth_ + x) * 4;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void MinimapControl::WriteCell(int32_t layer, MapCoord mc, uint32_t first, uint32_t second) {
    const auto [a, b] = CellTexels(mc);
    // A rectangular grid has one texel per cell, so the second colour is not used.
    if (!diamond_) {
        WriteTexel(layer, a, mc.V, first);
        return;
    }
    if (a >= 0) WriteTexel(layer, a, mc.V, first);
    if (b >= 0) WriteTexel(layer, b, mc.V, second);
}

// Picks a cell's two colours from the first source that applies: an active colour layer, then a
// resource renderer, then the answer providers. Each terrain change handler ends up here, so the
// choice is made anew for each update.
void MinimapControl::UpdateTerrainCell(MapCoord mc) {
    if (pixels_ == nullptr || mc.U < 0 || mc.V < 0 || mc.U >= mapSize_.X || mc.V >= mapSize_.Y) return;
    uint64_t pair = 0;
    if (colourLayer_ != nullptr && colourLayer_->ColourLayerActive()) {
        const std::span<const uint64_t> table = colourLayer_->ColourTable();
        // The table is stored row by row: with a width of 64, the cell at column 5 of row 2 is
        // entry 2 * 64 + 5 = 133. If the table has no such entry, the texels keep their colour.
        const int64_t index = int64_t{mc.V} * colourLayer_->ColourLayerWidth() + mc.U;
        if (index < 0 || index >= static_cast<int64_t>(table.size())) return;
        pair = table[static_cast<size_t>(index)];
    } else {
        // The resources drawn over the terrain show in their own colours.
        std::pair<ArgbColor, ArgbColor> colours;
        // The search stops at the first renderer that answers, and that one has filled in the
        // colours.
        const bool resource =
            std::any_of(resourceRenderers_.begin(), resourceRenderers_.end(),
                        [&](const ResourceRenderer* r) { return r->TryGetMinimapColours(mc, colours); });
        // The first colour goes into the low 32 bits and the second into the high ones, which is
        // how they are split again for writing.
        pair = resource ? static_cast<uint64_t>(colours.second.ToArgb()) << 32 | colours.first.ToArgb()
                        : TypedEventSource::FirstAnswerOrDefault(Map(), providers_, mc);
    }
    WriteCell(MinimapTerrainLayer, mc, static_cast<uint32_t>(pair), static_cast<uint32_t>(pair >> 32));
}

void MinimapControl::UpdateTerrainCell(PackedCell cell) { UpdateTerrainCell(cell.ToMapCoord(Map())); }

void MinimapControl::UpdateShroudCell(ProjectedMapCoord pc) {
    if (pixels_ == nullptr || shroud_ == nullptr) return;
    const int32_t flags = shroud_->CellFlags(pc);
    // An unexplored cell gets the shroud colour whatever its visible flag says. An explored one
    // gets the fog colour, or 0 when it is visible now, so that the terrain shows through.
    uint32_t colour = ShroudColour.ToArgb();
    if ((flags & VisibilityFlags::Explored) != 0)
        colour = (flags & VisibilityFlags::Visible) != 0 ? 0u : FogColour.ToArgb();
    // Visibility is kept per projected cell, and several map cells can project onto the same one.
    for (MapCoord mc : Map().CellsProjectedOnto(pc)) WriteCell(MinimapShroudLayer, mc, colour, colour);
}

void MinimapControl::PaintAllTerrain() {
    for (int32_t v = 0; v < mapSize_.Y; ++v)
        for (int32_t u = 0; u < mapSize_.X; ++u) UpdateTerrainCell(MapCoord(u, v));
}

void MinimapControl::PaintAllShroud() {
    for (int32_t v = 0; v < mapSize_.Y; ++v)
        for (int32_t u = 0; u < mapSize_.X; ++u) {
            // With no shroud the layer is cleared, so nothing stays behind from a participant
            // shown before.
            if (shroud_ != nullptr)
                UpdateShroudCell(ProjectedMapCoord(u, v));
            else
                WriteCell(MinimapShroudLayer, MapCoord(u, v), 0, 0);
        }
}

void MinimapControl::SetShownParticipant(ParticipantObject* participant) {
    // Attaching repaints the shroud itself when that changes; the terrain is painted here because
    // its colours may now come from another layer.
    AttachParticipant(participant, false);
    PaintAllTerrain();
}

// Moves the shroud and colour layer handlers from the previous participant's entity to the new
// one. A null participant, or one whose entity lacks a layer, leaves the matching pointer null.
void MinimapControl::AttachParticipant(ParticipantObject* participant, bool force) {
    Subscriptions& subs = *subscriptions_;
    shownParticipant_ = participant;
    SimEntity* entity = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    VisibilityLayer* shroud = entity != nullptr ? entity->GetOrDefault<VisibilityLayer>() : nullptr;
    if (shroud != shroud_) {
        // The old handler has to go while the pointer still names the old layer; afterwards its
        // source would be lost.
        if (shroud_ != nullptr && subs.ShroudId != 0) shroud_->CellChanged().Remove(subs.ShroudId);
        subs.ShroudId = 0;
        shroud_ = shroud;
        if (shroud_ != nullptr)
            subs.ShroudId = shroud_->CellChanged().Add([this](ProjectedMapCoord pc) { UpdateShroudCell(pc); });
        PaintAllShroud();
    }
    MinimapColourLayer* layer = entity != nullptr ? entity->GetOrDefault<MinimapColourLayer>() : nullptr;
    // An unchanged layer keeps its handler. The first call forces its way past this, since with no
    // layer before or after it would return without subscribing the terrain sources.
    if (!force && layer == colourLayer_) return;
    if (colourLayer_ != nullptr && subs.LayerId != 0) colourLayer_->ColourLayerChanged().Remove(subs.LayerId);
    subs.LayerId = 0;
    colourLayer_ = layer;
    // Terrain source handlers already attached stay in place under a colour layer; their updates
    // read the layer while it is active.
    if (colourLayer_ != nullptr)
        subs.LayerId = colourLayer_->ColourLayerChanged().Add([this](MapCoord mc) { UpdateTerrainCell(mc); });
    else
        SubscribeTerrainSources();
}

// Can be called repeatedly: the map's id and the held lists show what is already attached, and
// only new sources get a handler.
void MinimapControl::SubscribeTerrainSources() {
    Subscriptions& subs = *subscriptions_;
    if (subs.MapId == 0) {
        subs.Map = &Map();
        subs.MapId = subs.Map->Tiles().AddCellChanged([this](PackedCell cell) { UpdateTerrainCell(cell); });
    }
    for (CellAnswerProvider* provider : providers_) {
        const bool held = std::any_of(subs.Providers.begin(), subs.Providers.end(),
                                      [provider](const auto& entry) { return entry.first == provider; });
        if (!held)
            subs.Providers.emplace_back(
                provider, provider->CellAnswerChanged().Add([this](PackedCell cell) { UpdateTerrainCell(cell); }));
    }
    for (ResourceRenderer* renderer : resourceRenderers_) {
        const bool held = std::any_of(subs.Resources.begin(), subs.Resources.end(),
                                      [renderer](const auto& entry) { return entry.first == renderer; });
        if (!held)
            subs.Resources.emplace_back(
                renderer, renderer->AddCellEntryChanged([this](PackedCell cell) { UpdateTerrainCell(cell); }));
    }
}

// Clears each id and list after use, so a second call finds nothing to remove. The sources must
// still exist at the first one.
void MinimapControl::DropSubscriptions() {
    if (subscriptions_ == nullptr) return;
    Subscriptions& subs = *subscriptions_;
    if (subs.Map != nullptr && subs.MapId != 0) subs.Map->Tiles().RemoveCellChanged(subs.MapId);
    subs.Map = nullptr;
    subs.MapId = 0;
    for (const auto& [provider, id] : subs.Providers) provider->CellAnswerChanged().Remove(id);
    subs.Providers.clear();
    for (const auto& [renderer, id] : subs.Resources) renderer->RemoveCellEntryChanged(id);
    subs.Resources.clear();
    if (shroud_ != nullptr && subs.ShroudId != 0) shroud_->CellChanged().Remove(subs.ShroudId);
    subs.ShroudId = 0;
    if (colourLayer_ != nullptr && subs.LayerId != 0) colourLayer_->ColourLayerChanged().Remove(subs.LayerId);
    subs.LayerId = 0;
}

void MinimapControl::Removed() {
    WidgetNode::Removed();
    // Comes before the pointers are cleared, because dropping the shroud and colour layer handlers
    // goes through them.
    DropSubscriptions();
    shroud_ = nullptr;
    colourLayer_ = nullptr;
    // Cleared before the sheet is disposed of, so that no later write reaches the released buffer.
    pixels_ = nullptr;
    if (sheet_ != nullptr) sheet_->Dispose();
    sheet_.reset();
    terrainSprite_.reset();
    shroudSprite_.reset();
    entitySprite_.reset();
}

// Clears the entity block and paints it afresh, so entities that moved or died leave no trace. The
// caller must make sure the sheet exists.
void MinimapControl::PaintEntities() {
    // The block is cleared row by row, since the sheet is wider than the preview and a single run
    // would also wipe texels beside it.
    for (int32_t y = 0; y < previewSize_.Y; ++y)
        std::memset(pixels_ + (static_cast<size_t>(y + previewSize_.Y) * sheetWidth_) * 4, 0,
                    static_cast<size_t>(previewSize_.X) * 4);
    SimulationWorld& world = World();
    const GridMap& map = Map();
    // One list serves all entities and is emptied for each, which saves an allocation per entity.
    std::vector<std::pair<PackedCell, ArgbColor>> cells;
    world.Components().ForEach<CellSignature>([&](SimEntity& entity, CellSignature& signature) {
        if (!entity.InWorld() || world.HiddenFromViewer(entity)) return;
        cells.clear();
        signature.AddSignatureCells(entity, cells);
        for (const auto& [cell, colour] : cells)
            if (map.Contains(cell))
                WriteCell(MinimapEntityLayer, cell.ToMapCoord(map), colour.ToArgb(), colour.ToArgb());
    });
}

// Advances the opening or closing by one frame per call. A change of direction halfway continues
// from the current frame, so closing at frame 3 of 5 goes on to 2.
void MinimapControl::Tick() {
    if (sheet_ == nullptr) return;
    const bool enabled = EnabledCheck();
    if (enabled != lastEnabled_) PlaySound(enabled ? OpenSoundName : CloseSoundName);
    lastEnabled_ = enabled;
    if (enabled) PaintEntities();
    const int32_t target = enabled ? AnimationTicks : 0;
    // Read before the frame moves: with 5 animation ticks, opening from 0 reaches frame 5 and
    // calls AfterOpen on the fifth tick, and the control counts as fully open from the sixth.
    fullyOpen_ = enabled && frame_ == AnimationTicks;
    // At rest the method ends here, so the callbacks below run only while frames change.
    if (frame_ == target) return;
    frame_ += enabled ? 1 : -1;
    openFraction_ = AnimationTicks > 0 ? static_cast<float>(frame_) / static_cast<float>(AnimationTicks) : 1.0f;
    OnAnimate(openFraction_);
    if (frame_ == target) {
        if (enabled)
            AfterOpen();
        else
            AfterClose();
    }
}

Int2Pair MinimapControl::CellToMinimap(PackedCell cell) const {
    const MapCoord mc = cell.ToMapCoord(Map());
    const IntRect r = MapRect();
    const IntRect& b = Map().Bounds();
    // Odd rows of a diamond grid are moved by one screen pixel, not by a scaled texel.
    const int32_t shift = diamond_ && (mc.V & 1) != 0 ? 1 : 0;
    // At scale 2 on a diamond grid, a cell 3 columns right of the bounds in an even row lies 2 * 2
    // * 3 = 12 pixels from the left edge.
    return {r.X + shift + MinimapTrunc(scale_ * static_cast<float>(cellTexelWidth_) * static_cast<float>(mc.U - b.X)),
            r.Y + MinimapTrunc(scale_ * static_cast<float>(mc.V - b.Y))};
}

PackedCell MinimapControl::MinimapToCell(Int2Pair point) const {
    const IntRect r = MapRect();
    const IntRect& b = Map().Bounds();
    // An empty picture has scale 0; the corner of the bounds is returned rather than dividing by
    // it.
    if (scale_ <= 0) return MapCoord(b.X, b.Y).ToCell(Map());
    // The reverse of CellToMinimap: at scale 2 on a diamond grid, 13 pixels from the left edge
    // give 13 / 4, cut to 3 columns. The result is not held inside the map.
    const int32_t u =
        b.X + MinimapTrunc(static_cast<float>(point.X - r.X) / (scale_ * static_cast<float>(cellTexelWidth_)));
    const int32_t v = b.Y + MinimapTrunc(static_cast<float>(point.Y - r.Y) / scale_);
    return MapCoord(u, v).ToCell(Map());
}

// Uploads the sheet, draws the layers and, once fully open, adds the highlights and the outline of
// the current view.
void MinimapControl::DrawPassA() {
    if (sheet_ == nullptr || renderer_ == nullptr) return;
    // Tests and tools without a renderer keep the pixels in the buffer.
    if (QuadBatchRenderer::Current() != nullptr) {
        sheet_->MarkDirty();
        sheet_->CommitData();
    }
    UiDrawTarget& target = UiDrawTarget::Current();
    const IntRect r = MapRect();
    const float f = openFraction_;
    if (picture_.Width > 0 && picture_.Height > 0 && f > 0) {
        // The picture unfolds from its horizontal middle line: with a height of 100 and half open,
        // it starts 25 pixels lower and is 50 high.
        const Float3Vector position{static_cast<float>(r.X),
                                    static_cast<float>(r.Y) + static_cast<float>(r.Height) * (1 - f) * 0.5f, 0};
        const Float3Vector scale{static_cast<float>(r.Width) / static_cast<float>(picture_.Width),
                                 f * static_cast<float>(r.Height) / static_cast<float>(picture_.Height), 1};
        // All three share one position and scale so that their texels line up. The shroud comes
        // last because it has to cover terrain and entities.
        target.DrawSprite(*terrainSprite_, position, scale);
        target.DrawSprite(*entitySprite_, position, scale);
        if (shroud_ != nullptr) target.DrawSprite(*shroudSprite_, position, scale);
    }
    // Markers and the outline are placed for the full-size picture and would not fit one that is
    // still unfolding.
    if (!fullyOpen_) return;
    const GridMap& map = Map();
    const Viewport& view = renderer_->Viewport();
    const Int2Pair topLeft = CellToMinimap(map.CellOfPosition(renderer_->WorldPosition(view.TopLeft())));
    const Int2Pair bottomRight = CellToMinimap(map.CellOfPosition(renderer_->WorldPosition(view.BottomRight())));
    // The view can reach beyond the map, so the outline and the markers are cut off at the
    // picture's edge. There must be no return before the matching EndClip.
    target.BeginClip(r);
    if (highlights_ != nullptr) {
        std::vector<Float2Vector> corners;
        for (const std::shared_ptr<TimedHighlight>& marker : highlights_->Markers()) {
            const Int2Pair at = CellToMinimap(map.CellOfPosition(marker->Position));
            corners.clear();
            for (Float2Vector corner : marker->Points(static_cast<float>(at.X), static_cast<float>(at.Y)))
                corners.push_back(corner);
            target.DrawPolygon(corners, 1.0f, marker->Colour);
        }
    }
    target.DrawRect({static_cast<float>(topLeft.X), static_cast<float>(topLeft.Y), 0},
                    {static_cast<float>(bottomRight.X), static_cast<float>(bottomRight.Y), 0}, 1.0f,
                    ArgbColor::FromArgb(OutlineColour));
    target.EndClip();
}

// Returns true for input it takes. Input outside the picture is left to others, while input on a
// picture still opening or closing is taken without effect.
bool MinimapControl::HandleMouse(const PointerInput& input) {
    if (sheet_ == nullptr || !MapRect().Contains(input.Position)) return false;
    if (!fullyOpen_) return true;
    SimulationWorld& world = World();
    const PackedCell cell = MinimapToCell(input.Position);
    const Int3Position position = Map().CellCentre(cell);
    const GameSettings& settings = world.GameSettingsSection();
    // Commands on the primary button leave both buttons to move the view.
    const bool primaryCommands = settings.CommandButton() == 1;
    const auto button = static_cast<int32_t>(input.Buttons);
    // The whole button value is compared, so two buttons held together do not move the view.
    const bool moveButton = button == 1 || (primaryCommands && button == 2);
    if ((input.Kind == PointerEventKind::Down || input.Kind == PointerEventKind::Move) && moveButton)
        renderer_->Viewport().CentreOn(position);
    // Moves and releases end here; a command starts only with a press.
    if (input.Kind != PointerEventKind::Down) return true;
    const int32_t commandButton = settings.CommandButton();
    if (button != commandButton) return true;
    // Computed after the view may have been centred, so that the point fits the view the world
    // widget will see.
    const Int2Pair point = renderer_->Viewport().WorldToScreenScaled(renderer_->ScreenPixelPosition(position));
    if (!WorldViewWidgetId || WorldViewWidgetId->empty()) return true;
    WidgetNode* worldView = WidgetRoot::Instance().Root().GetById(*WorldViewWidgetId);
    if (worldView == nullptr) return true;
    // The command is passed on as a complete click, a press followed by a release at the same
    // point, so the world view handles it like one of its own.
    PointerInput forwarded;
    forwarded.Kind = PointerEventKind::Down;
    forwarded.Buttons = static_cast<PointerButtons>(commandButton);
    forwarded.Position = point;
    forwarded.Modifiers = input.Modifiers;
    worldView->HandleMouse(forwarded);
    forwarded.Kind = PointerEventKind::Up;
    worldView->HandleMouse(forwarded);
    return true;
}

std::optional<std::string> MinimapControl::Cursor(Int2Pair point) const {
    if (sheet_ == nullptr || !fullyOpen_) return std::nullopt;
    SimulationWorld& world = World();
    const PackedCell cell = MinimapToCell(point);
    std::optional<std::string> name;
    // Only an input mode of this type can name a cursor for the cell; with others the default is
    // used.
    if (auto* mode = TypeCast<CommandInputMode>(world.InputMode())) {
        PointerInput input;
        input.Kind = PointerEventKind::Move;
        // The command button is filled in so that the mode is asked about the command a click here
        // would give.
        input.Buttons = static_cast<PointerButtons>(world.GameSettingsSection().CommandButton());
        input.Position = point;
        name = mode->CursorAt(world, cell, renderer_->ScreenPixelPosition(Map().CellCentre(cell)), input);
    }
    if (!name) name = DefaultCursor;
    // An empty name, whether from the mode or the default, means no cursor; it is not replaced by
    // the default.
    if (name->empty()) return std::nullopt;
    std::string variant = *name + std::string(MinimapCursorSuffix);
    // The minimap's own variant is used only if it is known to exist; otherwise the plain name is
    // returned.
    if (CursorExists && CursorExists(variant)) return variant;
    return name;
}

namespace {

// Bridges the registered constructor argument, a reference, to the control's constructor, which
// takes a pointer.
std::unique_ptr<MinimapControl> MakeMinimapControl(WorldRenderer& renderer) {
    return std::make_unique<MinimapControl>(&renderer);
}

} // namespace

const TypeInfo& MinimapControl::StaticType() {
    using T = MinimapControl;
    // The description is built on the first call and shared afterwards. The field names are
    // separate strings, so renaming a member does not rename its field.
    static const TypeInfo& info = TypeInfo::Describe<T>("MinimapControl")
                                      .Base<WidgetNode>()
                                      .Field("WorldViewWidgetId", &T::WorldViewWidgetId)
                                      .Field("OpenSoundName", &T::OpenSoundName)
                                      .Field("CloseSoundName", &T::CloseSoundName)
                                      .Field("DefaultCursor", &T::DefaultCursor)
                                      .Field("AnimationTicks", &T::AnimationTicks)
                                      .Constructor({RendererArgument}, &MakeMinimapControl);
    return info;
}

} // namespace Veltor::Common
