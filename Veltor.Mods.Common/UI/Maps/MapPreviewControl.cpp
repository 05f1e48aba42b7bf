/*
 * Draws a map's preview picture scaled into the widget, with a marker on each of its spawn points,
 * and handles presses and tooltips on it. Every draw pass asks the GetMap callback for the current
 * map, fits its preview into the bounds, and only then places the spawns, since their positions
 * depend on the scale, rectangle and map origin stored during that same pass. Drawing also does
 * the hit testing: it leaves the number of the spawn under the pointer in HoveredSpawn, or -1 for
 * none. The tooltip receives a weak reference to this widget. Occupants and disabled spawns come
 * from callbacks too, looked up by spawn number from 1.
 */
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"

#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

namespace Veltor::Common {

namespace {

// The type follows the fallback, so a caller passing a string literal has to name std::string
// itself. The fallback is returned whenever TryGet reports failure.
template <class T>
T SpawnMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

// A static set, because the default GetDisabledSpawns returns a reference that must outlive the
// call.
const MapPreviewControl::SpawnSet& NoDisabledSpawns() {
    static const MapPreviewControl::SpawnSet none;
    return none;
}

// The smaller scale in the IEEE sense: NaN when either is, and -0 when the
// two compare equal and one of them is -0.
float SmallerPreviewScale(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    if (a == b) return std::signbit(a) ? a : b;
    return a < b ? a : b;
}

int32_t TruncatedPixels(float value) { return SaturatingCast<int32_t>(value); }

// A missing image is an error only once a spawn needs it, not when the widget is built. The
// reference stays valid as long as the pointer passed in holds the image.
const SpriteFrame& RequireSpawnImage(const std::shared_ptr<const SpriteFrame>& image, std::string_view name) {
    if (image == nullptr)
        throw NullReferenceError(fmt::format("The map preview has no spawn image '{}' in the collection '{}'.", name,
                                             MapPreviewControl::SpawnImageCollection));
    return *image;
}

} // namespace

MapPreviewControl::MapPreviewControl() { SetDefaults(); }

// The defaults come first, so the images, font and colours are looked up again here and the
// assignments below replace only the settings taken from the source.
MapPreviewControl::MapPreviewControl(const MapPreviewControl& source) : WidgetNode(source) {
    SetDefaults();
    GetMap = source.GetMap;
    IgnoreMouseInput = source.IgnoreMouseInput;
    ShowSpawnPoints = source.ShowSpawnPoints;
    TooltipLayoutId = source.TooltipLayoutId;
    TooltipHostWidgetId = source.TooltipHostWidgetId;
    GetOccupants = source.GetOccupants;
}

MapPreviewControl::~MapPreviewControl() = default;

void MapPreviewControl::SetDefaults() {
    GetMap = [] { return static_cast<const MapCacheEntry*>(nullptr); };
    GetOccupants = [] { return OccupantTable(); };
    GetDisabledSpawns = []() -> const SpawnSet& { return NoDisabledSpawns(); };
    OnMouseDown = [](const PointerInput&) {};
    OccupiedSpawnImage = StaticGraphicsCache::TryGetImage(SpawnImageCollection, OccupiedImageName);
    FreeSpawnImage = StaticGraphicsCache::TryGetImage(SpawnImageCollection, FreeImageName);
    DisabledSpawnImage = StaticGraphicsCache::TryGetImage(SpawnImageCollection, DisabledImageName);
    // Without an image of their own, disabled spawns look like free ones. The result can still be
    // null if the free image is missing too.
    if (DisabledSpawnImage == nullptr) DisabledSpawnImage = FreeSpawnImage;
    SpawnLabelFont = SpawnMetric<std::string>(FontMetric, "Bold");
    SpawnLabelColour = SpawnMetric(LabelColourMetric, ArgbColor::White);
    SpawnLabelContrastColour = SpawnMetric(LabelContrastMetric, ArgbColor::Black);
    SpawnLabelOffset = SpawnMetric(LabelOffsetMetric, Int2Pair(0, 0));
}

// Uses PreviewScale, PreviewRect and mapOrigin_, so all three must be set for the current map
// first. On grid kind 1 a column is two preview pixels wide, and odd rows shift right by one
// unscaled pixel. With the rectangle at X 10, scale 2, a column 5 past the origin and an odd row,
// x is 10 + 1 + 20 = 31.
Int2Pair MapPreviewControl::SpawnScreenPosition(PackedCell cell, int32_t gridKind) const {
    const MapCoord coord = cell.ToMapCoord(gridKind);
    const float spread = gridKind == 1 ? 2.0f : 1.0f;
    const int32_t x = PreviewRect.X + (coord.V & 1) +
                      TruncatedPixels(PreviewScale * spread * static_cast<float>(coord.U - mapOrigin_.X));
    const int32_t y = PreviewRect.Y + TruncatedPixels(PreviewScale * static_cast<float>(coord.V - mapOrigin_.Y));
    return {x, y};
}

void MapPreviewControl::DrawPassA() {
    const MapCacheEntry* map = GetMap ? GetMap() : nullptr;
    if (map == nullptr) return;
    preview_ = map->Preview();
    if (!preview_) {
        // Nothing else asks for the preview of a map that a window shows
        // before the chooser has listed it.
        map->RequestPreview();
        // A later pass finds the preview once it has been loaded; until then nothing is drawn.
        return;
    }

    const UiRect bounds = RenderBounds();
    const float spriteWidth = preview_->Size().X, spriteHeight = preview_->Size().Y;
    // One scale for both axes keeps the picture's proportions, and the spare room is split evenly.
    // A 100 by 100 preview in 200 by 100 bounds gets scale 1 and starts 50 pixels from the left
    // edge.
    PreviewScale = SmallerPreviewScale(static_cast<float>(bounds.Width) / spriteWidth,
                                       static_cast<float>(bounds.Height) / spriteHeight);
    const int32_t w = TruncatedPixels(PreviewScale * spriteWidth);
    const int32_t h = TruncatedPixels(PreviewScale * spriteHeight);
    PreviewRect = UiRect(bounds.X + (bounds.Width - w) / 2, bounds.Y + (bounds.Height - h) / 2, w, h);
    DrawSpriteScaled(*preview_, static_cast<float>(PreviewRect.X), static_cast<float>(PreviewRect.Y), Int2Pair(w, h));

    // Reset before the spawns are considered, so turning them off also clears the hovered one.
    HoveredSpawn = -1;
    if (!ShowSpawnPoints) return;
    DrawSpawns(*map);
}

void MapPreviewControl::DrawSpawns(const MapCacheEntry& map) {
    const MapEntry* details = map.MapObject();
    if (details == nullptr) return;
    const std::shared_ptr<const std::vector<PackedCell>> spawns = details->SpawnCells();
    const int32_t gridKind = details->GridType();
    // Must be set before the loop, because SpawnScreenPosition measures cells from it.
    mapOrigin_ = details->Bounds().Location();
    // Both callbacks are called without a check, so a replacement must not be empty. The disabled
    // set is held by reference and has to stay valid until the loop ends.
    const OccupantTable occupants = GetOccupants();
    const SpawnSet& disabled = GetDisabledSpawns();
    const Int2Pair pointer = WidgetRoot::Instance().LastMousePosition();

    for (std::size_t index = 0; index < spawns->size(); ++index) {
        const PackedCell cell = (*spawns)[index];
        const int32_t number = static_cast<int32_t>(index) + 1;
        const auto occupant = occupants.find(number);
        const bool occupied = occupant != occupants.end();
        const bool isDisabled = disabled.contains(number);
        const Int2Pair p = SpawnScreenPosition(cell, gridKind);

        // Disabled takes precedence over occupied.
        const SpriteFrame& image = isDisabled ? RequireSpawnImage(DisabledSpawnImage, DisabledImageName)
                                   : occupied ? RequireSpawnImage(OccupiedSpawnImage, OccupiedImageName)
                                              : RequireSpawnImage(FreeSpawnImage, FreeImageName);
        const int32_t imageWidth = TruncatedPixels(image.Size().X);
        const int32_t imageHeight = TruncatedPixels(image.Size().Y);
        const Int2Pair half(imageWidth / 2, imageHeight / 2);
        // Two spawns on one cell share the first one's number and letter.
        std::size_t first = 0;
        while ((*spawns)[first] != cell) ++first;

        // Inside the ellipse the marker's half size spans; a marker without
        // a size is never under the pointer.
        const float dx = static_cast<float>(p.X - pointer.X) / static_cast<float>(half.X);
        const float dy = static_cast<float>(p.Y - pointer.Y) / static_cast<float>(half.Y);
        // With a half size of 8, a pointer 4 pixels off on both axes gives 0.25 + 0.25 and hits,
        // while 8 off on both gives 2 and misses. A zero half size yields infinity or NaN, which
        // fails the comparison. Where markers overlap the later spawn wins, which is also the one
        // drawn on top.
        if (dx * dx + dy * dy <= 1.0f) HoveredSpawn = static_cast<int32_t>(first) + 1;

        const float left = static_cast<float>(p.X - half.X), top = static_cast<float>(p.Y - half.Y);
        // A disabled spawn gets neither colour nor letter, though it can still be hovered, as the
        // test above has already run.
        if (isDisabled) {
            DrawSpriteAt(image, left, top);
            continue;
        }
        // The occupant's colour goes under the marker image, one pixel in from each edge: a 16
        // pixel marker gets a 14 pixel fill. Drawing it after the image would cover the marker.
        if (occupied)
            FillRectangle(UiRect(p.X - half.X + 1, p.Y - half.Y + 1, imageWidth - 2, imageHeight - 2),
                          occupant->second.Colour);
        DrawSpriteAt(image, left, top);
        // 'A' on: past 'Z' the letters run on through the following characters.
        std::string letter;
        AppendUtf8(letter, static_cast<char32_t>(U'A' + first));
        const LabelFace& font = LabelFonts::Get(SpawnLabelFont);
        const Int2Pair size = font.Measure(letter);
        // Centres the letter on the spawn. The offset is subtracted, so positive values move it
        // left and up: at x 100, a width of 10 and an offset of 1 give 94.
        font.DrawTextWithContrast(letter, SpawnLabelColour, SpawnLabelContrastColour, SpawnLabelContrastColour, 1,
                                  static_cast<float>(p.X - (size.X / 2 + SpawnLabelOffset.X)),
                                  static_cast<float>(p.Y - (size.Y / 2 + SpawnLabelOffset.Y)));
    }
}

// A press counts as handled even when no callback is set; every other kind of input is reported as
// unhandled.
bool MapPreviewControl::HandleMouse(const PointerInput& input) {
    if (IgnoreMouseInput || input.Kind != PointerEventKind::Down) return false;
    if (OnMouseDown) OnMouseDown(input);
    return true;
}

void MapPreviewControl::MouseEntered() {
    if (!TooltipHostWidgetId) return;
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    WidgetArgs arguments;
    // A weak pointer, so the tooltip's arguments don't keep this widget alive. It is empty unless
    // a shared pointer owns the widget.
    arguments.Set(std::string(PreviewArgument), std::weak_ptr<WidgetNode>(weak_from_this()));
    arguments.Set(std::string(ShowUnoccupiedArgument), ShowUnoccupiedSpawns);
    host.ShowTooltip(TooltipLayoutId, std::move(arguments));
}

void MapPreviewControl::MouseExited() {
    if (!TooltipHostWidgetId) return;
    host_.Get(*this, *TooltipHostWidgetId).HideCurrent();
}

const TypeInfo& MapPreviewControl::StaticType() {
    using T = MapPreviewControl;
    // Described once, on the first call; later calls return the same reference.
    static const TypeInfo& info = TypeInfo::Describe<T>("MapPreviewControl")
                                      .Base<WidgetNode>()
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Field("TooltipLayoutId", &T::TooltipLayoutId)
                                      .Field("IgnoreMouseInput", &T::IgnoreMouseInput)
                                      .Field("ShowSpawnPoints", &T::ShowSpawnPoints)
                                      .Field("ShowUnoccupiedSpawns", &T::ShowUnoccupiedSpawns)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
