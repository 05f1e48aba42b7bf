#pragma once

// Tells the radar by which cells, and in which colour, an entity is shown
// to the viewer (the world's viewing participant, else the local one):
// while enabled and while the owner's relation to the viewer is one of
// ShownToRelations (always, without a viewer), the owner's colour, changed
// by the entity's first RadarColorModifier, for each occupied cell in the
// order the entity's occupier lists them, or for its own cell only.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellSignatureConfig.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

class CellOccupier;
class RadarColorModifier;

class CellSignature final : public ConditionalComponentOf<CellSignatureConfig> {
public:
    explicit CellSignature(const CellSignatureConfig& config) : ConditionalComponentOf(&config) {}

    const RadarColorModifier* ColourModifier() const noexcept { return colourModifier_; }

    void AddSignatureCells(const SimEntity& entity, std::vector<std::pair<PackedCell, ArgbColor>>& cells) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const RadarColorModifier* colourModifier_ = nullptr;
    const CellOccupier* occupier_ = nullptr;
};

} // namespace Veltor::Common
