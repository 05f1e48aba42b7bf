#pragma once

// A cell decoration layer that starts decorations on the four simple slopes
// (ramp values 1..4) with a sequence of that slope's table, and elsewhere
// (flat cells, other slope shapes) with one of the image's. The slope tables
// are built when the world loads, and a layer whose type a slope table does
// not list, or lists without sequences, is refused then rather than when
// the first decoration lands on such a slope. Choices are cosmetic and use
// the layer's generator.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationSpriteLayer.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace Veltor::Tesk {

class SlopeDecorationLayerConfig;

class SlopeDecorationLayer final : public Common::CellDecorationSpriteLayer {
public:
    using SequenceTable = OrderedMap<std::string, std::shared_ptr<SpriteSequenceBase>>;

    SlopeDecorationLayer(SimulationWorld& world, const SlopeDecorationLayerConfig& config,
                         const SequenceCache* sequences);

    // Builds the slope tables of ramp values 1, 2, 3 and 4, then loads as the
    // base layer does. ContentError naming the layer, its type and the ramp
    // value for a slope table without the type or without sequences for it,
    // or naming a sequence listed twice; the sequences' lookup errors pass out.
    void WorldLoaded(SimulationWorld& world, WorldRenderer& renderer) override;

    // The sequences of the ramp value's table (1..4), empty before the world
    // loads or in a world without sequences.
    const SequenceTable& SlopeTable(int32_t ramp) const { return slopeTables_.at(static_cast<std::size_t>(ramp - 1)); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    std::pair<std::string, std::shared_ptr<SpriteSequenceBase>> PickSequence(PackedCell cell) override;

private:
    void BuildSlopeTables();

    const SlopeDecorationLayerConfig* slopeConfig_;
    std::array<SequenceTable, 4> slopeTables_;
    bool tablesBuilt_ = false;
};

} // namespace Veltor::Tesk
