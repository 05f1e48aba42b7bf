/*
 * Places at most one mark on each ring cell. A single chance draw decides for the whole impact,
 * then the world's decoration layers are indexed by type, and each cell is matched against its
 * terrain and the entities standing in it. CheckLayers makes the layer test ahead of play, while
 * DoImpact meets a missing layer only when a cell is about to be marked.
 */
#include "Veltor.Mods.Common/Combat/Warheads/MarkCellsImpact.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Combat/Warheads/CellDecorationLayer.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

bool Lists(std::span<const std::string> names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

const TypeInfo& MarkCellsImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MarkCellsImpact>("MarkCellsWarhead")
                                      .Base<CellRingImpact>()
                                      .Field("MarkTypes", &MarkCellsImpact::MarkTypes)
                                      .Field("Chance", &MarkCellsImpact::Chance)
                                      .Creatable();
    return info;
}

void MarkCellsImpact::CheckLayers(std::span<const std::string> layerTypes) const {
    for (const std::string& type : MarkTypes) {
        if (!Lists(layerTypes, type))
            throw ContentError(
                fmt::format("Mark type '{}' of a MarkCells warhead has no cell decoration layer.", type));
    }
}

void MarkCellsImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    // This comes before the firer check, so an impact without a target returns quietly even when
    // the firer is missing.
    if (target.Kind() == TargetKind::None) return;
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity& source = *args.firer;
    SimulationWorld& world = source.World();
    // Drawn once per impact, not per cell, so the ring is marked as a whole or not at all. Chance
    // 100 is never below a draw of 0..99 and always goes on.
    if (Chance < world.LocalRandom().Next(100)) return;
    const std::vector<PackedCell> cells = RingCells(target, args);
    if (cells.empty()) return;

    OrderedMap<std::string, CellDecorationLayer*> layers;
    if (SimEntity* worldEntity = world.WorldEntity()) {
        // When two layers share a decoration type, the first one listed is kept.
        for (CellDecorationLayer& layer : worldEntity->All<CellDecorationLayer>())
            if (!layers.Contains(layer.DecorationType())) layers.Set(layer.DecorationType(), &layer);
    }
    const GridMap& map = *world.Map();
    const CellIndexService* index = world.CellIndex();
    for (PackedCell cell : cells) {
        std::string chosen;
        // Without map rules no terrain can be matched, so chosen stays empty and the cell is
        // skipped.
        if (map.Rules() != nullptr) {
            // The terrain's order decides, not that of MarkTypes: if the terrain accepts "a" then
            // "b" and MarkTypes lists "b" then "a", the cell gets "a".
            for (const std::string& mark :
                 map.Rules()->TileSet().TerrainAcceptedMarks(map.TerrainTypeIndexOfCell(cell))) {
                if (Lists(MarkTypes, mark)) {
                    chosen = mark;
                    break;
                }
            }
        }
        if (chosen.empty()) continue;
        if (index != nullptr) {
            const std::vector<SimEntity*> standing = index->EntitiesAt(cell);
            // One entity that fails the validity test is enough to keep the cell unmarked. An
            // empty cell passes, as any_of over nothing is false, and without a cell index the
            // test is left out.
            if (std::any_of(standing.begin(), standing.end(),
                            [&](const SimEntity* e) { return !IsValidAgainst(*e, source); }))
                continue;
        }
        // Find returns a pointer to the stored layer pointer, hence the double indirection; null
        // means the type has no layer. The throw ends the loop, but cells handled earlier keep
        // their marks.
        CellDecorationLayer* const* layer = layers.Find(chosen);
        if (layer == nullptr)
            throw KeyNotFoundError(fmt::format("The world has no cell decoration layer for mark type '{}'.", chosen));
        (*layer)->AddAtCell(cell);
    }
}

} // namespace Veltor::Common
