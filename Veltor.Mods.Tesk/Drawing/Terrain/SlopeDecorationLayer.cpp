/*
 * Chooses a decoration's sprite sequence by the slope of its cell. Loading the world fills one
 * table per ramp value from the configuration's lists for this layer's type, and only then loads
 * the base layer. PickSequence draws from the table of the cell's ramp and leaves other cells to
 * the base layer, as it does for all cells while the tables are not built.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/SlopeDecorationLayer.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/SlopeDecorationLayerConfig.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

SlopeDecorationLayer::SlopeDecorationLayer(SimulationWorld& world, const SlopeDecorationLayerConfig& config,
                                           const SequenceCache* sequences)
    : CellDecorationSpriteLayer(world, config, sequences), slopeConfig_(&config) {}

void SlopeDecorationLayer::BuildSlopeTables() {
    const SequenceCache* sequences = SequenceSource();
    if (tablesBuilt_ || sequences == nullptr) return;
    const std::string& type = Config().DecorationType;
    for (int32_t ramp = 1; ramp <= 4; ++ramp) {
        SequenceTable table;
        bool listed = false;
        // Entries for other types are not this layer's; a later entry for
        // the type replaces an earlier one.
        for (const auto& [name, list] : slopeConfig_->SlopeSequences(ramp)) {
            if (name != type) continue;
            listed = true;
            // Starting afresh keeps an earlier entry's names from surviving or counting as
            // duplicates: the lists a, b and then b, c leave b and c.
            table = SequenceTable();
            for (const std::string& sequence : list) {
                if (table.Contains(sequence))
                    throw ContentError(fmt::format("{}: the slope sequences of ramp value {} list '{}' twice.",
                                                   LayerName(), ramp, sequence));
                table.Set(sequence, sequences->GetSequence(Config().Image, sequence));
            }
        }
        if (!listed || table.Empty())
            throw ContentError(fmt::format("{}: SlopeSequences{} gives no sequences for the type '{}' (ramp value {}).",
                                           LayerName(), ramp, type, ramp));
        slopeTables_[static_cast<std::size_t>(ramp - 1)] = std::move(table);
    }
    // Set only once all four tables are in place. An error above leaves it false, so tables filled
    // before the error are not used for picks.
    tablesBuilt_ = true;
}

void SlopeDecorationLayer::WorldLoaded(SimulationWorld& world, WorldRenderer& renderer) {
    // Goes first, so that a content error stops the load before the base layer has begun its part.
    BuildSlopeTables();
    CellDecorationSpriteLayer::WorldLoaded(world, renderer);
}

std::pair<std::string, std::shared_ptr<SpriteSequenceBase>> SlopeDecorationLayer::PickSequence(PackedCell cell) {
    const auto& ramps = Map().Ramps();
    // A cell outside the map counts as flat, which sends it to the base layer.
    const uint8_t ramp = ramps.Contains(cell) ? ramps[cell] : 0;
    if (ramp < 1 || ramp > 4 || !tablesBuilt_) return CellDecorationSpriteLayer::PickSequence(cell);
    // The table cannot be empty here, since building refuses an empty one. Ramp 3 uses slot 2.
    auto [name, sequence] = RandomElement(slopeTables_[static_cast<std::size_t>(ramp - 1)], Random());
    return {std::move(name), std::move(sequence)};
}

const TypeInfo& SlopeDecorationLayer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SlopeDecorationLayer>("SlopeDecorationLayer").Base<Common::CellDecorationSpriteLayer>();
    return info;
}

} // namespace Veltor::Tesk
