/*
 * Keeps a list of cell paths and turns it into coloured marks, one drawing pass at a time. AddPath
 * stores a path with the configured lifetime, Render yields its marks as a coroutine, and
 * OverlayRenderables collects a whole pass into a list. Ageing happens inside Render, so drawing
 * is also what makes paths expire: the count drops after a path's last mark, and the removal runs
 * after the last path.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FadingPathMarkers.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/CellMarkerDrawItem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

constexpr int32_t MarkWidth = 1;

// Replaces the colour's own alpha. The fraction is cut off, not rounded: 244.8 becomes 244.
ArgbColor WithAlpha(ArgbColor colour, float alpha) {
    const auto byte = static_cast<uint32_t>(static_cast<int32_t>(alpha)) & 0xFFu;
    return ArgbColor((byte << 24) | (colour.ToArgb() & 0x00FFFFFFu));
}

} // namespace

std::unique_ptr<Object> FadingPathMarkersConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FadingPathMarkers>(*this, context.World());
}

void FadingPathMarkersConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    if (MarkerLifetime < 1)
        throw ContentError(fmt::format("A path marker lifetime of {} frames is not above 0.", MarkerLifetime));
}

const TypeInfo& FadingPathMarkersConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FadingPathMarkersConfig>("FadingPathMarkersConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("MarkerLifetime", &FadingPathMarkersConfig::MarkerLifetime)
                                      .Creatable();
    return info;
}

FadingPathMarkers::FadingPathMarkers(const FadingPathMarkersConfig& config, SimulationWorld& world)
    : config_(&config), world_(&world) {}

void FadingPathMarkers::AddPath(const Object* owner, int32_t ownerValue, std::vector<PackedCell> cells,
                                ArgbColor colour) {
    // Render takes the last cell and divides by the number of cells, so an empty path must not get
    // into the list.
    if (cells.empty()) return;
    paths_.push_back({std::move(cells), owner, ownerValue, colour, config_->MarkerLifetime});
}

Generator<RenderablePtr> FadingPathMarkers::Render() {
    const GridMap* map = world_->Map();
    // Without a map the marks are still yielded, at the default position.
    auto centreOf = [map](PackedCell cell) { return map != nullptr ? map->CellCentre(cell) : Int3Position(); };
    const float lifetime = static_cast<float>(config_->MarkerLifetime);
    // By index: a consumer may add paths between two marks.
    for (std::size_t p = 0; p < paths_.size(); ++p) {
        // With a lifetime of 25, 25 frames left and 5 cells, alpha starts at 255 and step is 51:
        // the end mark gets 255 and the cells 255, 204, 153, 102 and 51. With 5 frames left the
        // same path starts at 51.
        float alpha = static_cast<float>(paths_[p].Remaining) * 255.0f / lifetime;
        const float step = alpha / static_cast<float>(paths_[p].Cells.size());
        const PackedCell last = paths_[p].Cells.back();
        co_yield std::make_shared<CellMarkerDrawItem>(paths_[p].Owner, paths_[p].OwnerValue, last, centreOf(last),
                                                      MarkWidth, WithAlpha(paths_[p].Colour, alpha), false);
        for (std::size_t c = 0; c < paths_[p].Cells.size(); ++c) {
            const PackedCell cell = paths_[p].Cells[c];
            co_yield std::make_shared<CellMarkerDrawItem>(paths_[p].Owner, paths_[p].OwnerValue, cell, centreOf(cell),
                                                          MarkWidth, WithAlpha(paths_[p].Colour, alpha), true);
            alpha -= step;
        }
        if (!world_->Paused()) paths_[p].Remaining -= 1;
    }
    // Removal waits until the loop is over, so that no index shifts during the pass.
    std::erase_if(paths_, [](const PathMarker& path) { return path.Remaining <= 0; });
}

RenderableList FadingPathMarkers::OverlayRenderables(const SimEntity&, WorldRenderer&) {
    RenderableList items;
    // Running the generator to its end is what reaches the removal of expired paths.
    for (const RenderablePtr& item : Render()) items.push_back(item);
    return items;
}

const TypeInfo& FadingPathMarkers::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FadingPathMarkers>("FadingPathMarkers").Interface<OverlayProvider>();
    return info;
}

} // namespace Veltor::Common
